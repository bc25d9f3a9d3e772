#pragma once
// Fixtures of the STAPL player's tests: a recording JTAG interface, a small IEEE 1149.1 device
// behind a JTAG interface, and a run of a script with its log read back as plain rows.
#include "QtPrinters.h"
#include "TargetJTAGInterface.h"
#include "TargetTestDoubles.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <ostream>
#include <string>
#include <vector>

// A connected target with JTAG access and the adapter's two bit buffers; the operations the
// player does not use do nothing.
class JTAGTestTarget : public StubTarget, public TargetJTAGInterface
{
public:
    JTAGTestTarget();

    void selectDevice(unsigned, unsigned, unsigned, unsigned) override {}
    void packScanChain(unsigned data, unsigned lsb, unsigned msb) override;
    unsigned unpackScanChain(unsigned lsb, unsigned msb) override;
    void fillScanChain(bool, unsigned, unsigned) override {}
    void setTDI(bool) override {}
    bool isDeviceTypeSupported(int) override { return false; }
    bool getTDO() override { return false; }

protected:
    std::vector<bool> output = std::vector<bool>(600);
    std::vector<bool> input = std::vector<bool>(600);
};

// A connected JTAG target that writes down every clock and scan: '0' and '1' for a clock with that
// TMS level, "IR(bits)" and "DR(bits)" for scans with the packed output bits, bit 0 first.
class RecordingJTAG : public JTAGTestTarget
{
public:
    void scanIR(unsigned length, unsigned count) override { scan("IR", length, count); }
    void scanDR(unsigned length, unsigned count) override { scan("DR", length, count); }
    void setTMS(bool value) override { tms = value; }
    void clockTCK() override { trace += tms ? '1' : '0'; }

    // Bits the next scans capture, bit 0 first; scans beyond the list capture zeros.
    std::vector<std::string> captures;
    std::string trace;

private:
    void scan(const char *kind, unsigned length, unsigned count);

    size_t nextCapture = 0;
    bool tms = false;
};

// One device with a 4-bit instruction register: IDCODE (0xE, selected by reset), BYPASS (0xF)
// and SAMPLE/EXTEST (0x0) over an 8-bit boundary register. Its TAP follows the clocks it is
// given, so a scan started outside Run-Test/Idle is noticed.
class TapDeviceModel : public JTAGTestTarget
{
public:
    enum : unsigned { IdCode = 0x4ba00477, IdCodeInstruction = 0xe, BypassInstruction = 0xf, SampleInstruction = 0 };
    enum TapState { TestLogicReset, RunTestIdle, SelectDR, CaptureDR, ShiftDR, Exit1DR, PauseDR, Exit2DR, UpdateDR,
                    SelectIR, CaptureIR, ShiftIR, Exit1IR, PauseIR, Exit2IR, UpdateIR };

    static TapState next(TapState state, bool tms);

    void scanIR(unsigned length, unsigned count) override;
    void scanDR(unsigned length, unsigned count) override;
    void setTMS(bool value) override { tms = value; }
    void clockTCK() override;

    TapState state = TestLogicReset;
    unsigned instruction = IdCodeInstruction;
    // Pins seen by the boundary register; EXTEST updates drive `outputs`.
    unsigned pins = 0x5a;
    unsigned outputs = 0;
    // Scans made while the TAP was not in Run-Test/Idle.
    int misplacedScans = 0;

private:
    void shift(TapState update, unsigned length, unsigned captured, int registerLength, unsigned &updated);

    bool tms = false;
};

// The log of a finished run, row by row.
struct STAPLRun
{
    // "message" rows of every group, in order.
    QStringList rows;
    // Errors as "line: message" (line 0 for errors that name none).
    QStringList errors;
    // Messages of the "Executing script" group that are not errors: the PRINT lines.
    QStringList printed;
    QStringList groups;
    // The files the located errors point at.
    QStringList errorFiles;
};

// Runs the script through a new player with the given target (none: no target connected).
STAPLRun runScript(const QString &text, TargetInterface *target);
// A procedure P run by action A, with the statements given as its body.
QString inProcedure(const QString &body);
