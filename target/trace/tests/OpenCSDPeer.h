/*
 * Runs raw trace bytes through an OpenCSD decode tree and collects the outcome in plain vectors
 * and counters. The constructor builds the tree with a single full decoder, registers the static
 * callback and lends the tree the program image. decode() pushes the bytes in, and the library
 * calls element() back, which fills the shared result that decode() returns. Exceptions and
 * timestamps carry the size of the instruction list at that moment, so a caller can line them up
 * with it.
 */
#pragma once
// The OpenCSD library as the peer decoder of ETMv3 and ETMv4 streams: what it says was executed,
// which exceptions it saw and where its timestamps fell.
#include <opencsd/c_api/opencsd_c_api.h>

#include <cstdint>
#include <string>
#include <vector>

struct OpenCSDResult
{
    struct Executed
    {
        uint32_t address;
        bool executed;
    };
    std::vector<Executed> instructions;
    // Exception numbers as the packets carry them, and the instruction count at each.
    std::vector<std::pair<size_t, uint32_t>> exceptions;
    size_t exceptionReturns = 0;
    std::vector<std::pair<size_t, uint64_t>> timestamps;
    size_t ranges = 0;
    // Sum of the range lengths, kept even when ranges are not expanded. In that mode the
    // instruction vector stays empty, so the positions stored with exceptions and timestamps are
    // all 0.
    size_t instructionCount = 0;
};

class OpenCSDPeer
{
public:
    // expandRanges false only counts instructions, as a client that reads ranges would.
    OpenCSDPeer(bool etmv4, const std::vector<uint8_t> &image, uint32_t base, bool expandRanges = true,
                int traceID = 0x10, bool formatted = false)
        : image(image), base(base), expand(expandRanges)
    {
        // Formatted input comes in frames that the tree splits by trace ID; in single mode all
        // bytes go to the one decoder.
        tree = ocsd_create_dcd_tree(formatted ? OCSD_TRC_SRC_FRAME_FORMATTED : OCSD_TRC_SRC_SINGLE,
                                    formatted ? OCSD_DFRMTR_FRAME_MEM_ALIGN : 0);
        unsigned char csid = 0;
        if (etmv4) {
            ocsd_etmv4_cfg cfg = {};
            cfg.reg_idr0 = 0x080002A0; // branch broadcast, cycle counting, return stack, 64-bit TS
            cfg.reg_idr1 = 0x4100F403;
            cfg.reg_idr2 = 0x00000004; // 32-bit instruction addresses
            cfg.reg_configr = 0x00001800; // return stack and timestamps on
            cfg.reg_traceidr = uint32_t(traceID);
            cfg.arch_ver = ARCH_V7;
            cfg.core_prof = profile_CortexM;
            ocsd_dt_create_decoder(tree, OCSD_BUILTIN_DCD_ETMV4I, OCSD_CREATE_FLG_FULL_DECODER, &cfg,
                                   &csid);
        } else {
            ocsd_etmv3_cfg cfg = {};
            cfg.reg_idr = 0x4114F240;  // ETMv3.4, Thumb-2, alternative branch encoding
            cfg.reg_ctrl = 0x10000000; // timestamps
            cfg.reg_ccer = 0x00400000; // timestamping implemented
            cfg.reg_trc_id = uint32_t(traceID);
            cfg.arch_ver = ARCH_V7;
            cfg.core_prof = profile_CortexM;
            ocsd_dt_create_decoder(tree, OCSD_BUILTIN_DCD_ETMV3, OCSD_CREATE_FLG_FULL_DECODER, &cfg,
                                   &csid);
        }
        ocsd_dt_set_gen_elem_outfn(tree, &OpenCSDPeer::element, this);
        // The member image is passed, not the parameter of the same name, which refers to the
        // caller's vector and may be gone before decode() runs.
        ocsd_dt_add_buffer_mem_acc(tree, base, OCSD_MEM_SPACE_ANY, this->image.data(),
                                   uint32_t(this->image.size()));
    }
    ~OpenCSDPeer() { ocsd_destroy_dcd_tree(tree); }
    // The tree holds this object's address as callback context, and the destructor destroys the
    // tree, so a copy would report into the wrong object and destroy the same handle twice.
    OpenCSDPeer(const OpenCSDPeer &) = delete;
    OpenCSDPeer &operator=(const OpenCSDPeer &) = delete;

    OpenCSDResult decode(const std::vector<uint8_t> &trace)
    {
        result = OpenCSDResult();
        // Drops decoder state from an earlier call, so that one peer can decode several
        // independent traces.
        ocsd_dt_process_data(tree, OCSD_OP_RESET, 0, 0, nullptr, nullptr);
        uint32_t done = 0;
        // The library may take fewer bytes than offered; the next round goes on from done, which
        // is also the stream index it is told.
        while (done < trace.size()) {
            uint32_t processed = 0;
            ocsd_datapath_resp_t resp = ocsd_dt_process_data(
                tree, OCSD_OP_DATA, done, uint32_t(trace.size() - done), trace.data() + done,
                &processed);
            if (OCSD_DATA_RESP_IS_FATAL(resp))
                break;
            // After a wait response the library wants a flush before it accepts more data.
            if (OCSD_DATA_RESP_IS_WAIT(resp))
                ocsd_dt_process_data(tree, OCSD_OP_FLUSH, 0, 0, nullptr, nullptr);
            done += processed;
        }
        // Lets the decoders hand out what they still hold. It also runs after a fatal response, so
        // the result keeps what was decoded up to there.
        ocsd_dt_process_data(tree, OCSD_OP_EOT, 0, 0, nullptr, nullptr);
        return result;
    }

private:
    static ocsd_datapath_resp_t element(const void *context, ocsd_trc_index_t, uint8_t,
                                        const ocsd_generic_trace_elem *elem)
    {
        auto *self = static_cast<OpenCSDPeer *>(const_cast<void *>(context));
        OpenCSDResult &r = self->result;
        switch (elem->elem_type) {
        case OCSD_GEN_TRC_ELEM_INSTR_RANGE: {
            ++r.ranges;
            r.instructionCount += elem->num_instr_range;
            if (!self->expand)
                break;
            uint32_t a = uint32_t(elem->st_addr);
            for (uint32_t n = 0; n < elem->num_instr_range; ++n) {
                const bool last = n + 1 == elem->num_instr_range;
                // Only the last instruction of a range can have failed its condition: a range of 3
                // with last_instr_exec 0 gives true, true, false.
                r.instructions.push_back({a, !last || elem->last_instr_exec});
                a += self->thumbSize(a);
            }
            break;
        }
        case OCSD_GEN_TRC_ELEM_EXCEPTION:
            r.exceptions.push_back({r.instructions.size(), elem->exception_number});
            break;
        case OCSD_GEN_TRC_ELEM_EXCEPTION_RET:
            ++r.exceptionReturns;
            break;
        case OCSD_GEN_TRC_ELEM_TIMESTAMP:
            r.timestamps.push_back({r.instructions.size(), elem->timestamp});
            break;
        default:
            break;
        }
        return OCSD_RESP_CONT;
    }

    uint32_t thumbSize(uint32_t address) const
    {
        const size_t at = address - base;
        // Without a whole halfword in the image the size is taken as 2, so the walk through a
        // range still moves on.
        if (at + 1 >= image.size())
            return 2;
        const uint16_t h = uint16_t(image[at] | image[at + 1] << 8);
        // First halfwords from 0xE800 up start a 32-bit Thumb instruction: 0xF8D0 masks to 0xF800
        // and gives 4, 0xE000 stays below and gives 2.
        return (h & 0xF800) >= 0xE800 ? 4 : 2;
    }

    std::vector<uint8_t> image;
    uint32_t base;
    bool expand;
    dcd_tree_handle_t tree = 0;
    OpenCSDResult result;
};
