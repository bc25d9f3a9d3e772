/*
 * Turns the numeric results of the device layer and of the interface layer into fixed texts. The
 * two number ranges are separate, so a code must go to the function of its own layer: 6 is
 * DEV_BAD_BKPT_ADDRESS in one and STLINKIF_NOT_SUPPORTED in the other. Both return string
 * literals, which a caller must not free.
 */
#include "STLinkErrors.h"

const char *STLinkErrors::deviceErrorName(int code)
{
    // The position is the code, so a name inserted in the middle shifts all that follow: 19 gives
    // DEV_TARGET_CMD_ERR and 37, the last, DEV_TCP_BUSY.
    static const char *const names[] = {
        "DEV_NO_ERR", "DEV_CONNECT_ERR", "DEV_DLL_ERR", "DEV_USB_COMM_ERR", "DEV_NO_DEVICE", "DEV_NO_MORE_HW_BKPT",
        "DEV_BAD_BKPT_ADDRESS", "DEV_UNKNOWN_MCU_TARGET", "DEV_FLASH_MONITOR_OPEN_ERR", "DEV_FLASH_MONITOR_READ_ERR",
        "DEV_FLASH_MONITOR_EXEC_ERR", "DEV_FLASH_PROG_ERR", "DEV_FLASH_VERIFY_ERR", "DEV_FLASH_PROG_TIMEOUT",
        "DEV_FIRMWARE_TOO_OLD_FOR_API2", "DEV_OLD_FIRMWARE_WARNING", "DEV_TARGET_RESET_ERR",
        "DEV_TARGET_HELD_UNDER_RESET", "DEV_TARGET_NOT_HALTED", "DEV_TARGET_CMD_ERR", "DEV_PARAM_ERR",
        "DEV_CMD_NOT_SUPPORTED", "DEV_FLASH_NOT_BLANK", "DEV_DFU_RUNNING_NOT_EXPECTED", "DEV_GET_INFO_ERR",
        "DEV_STLINK_SN_NOT_FOUND", "DEV_NO_STLINK", "DEV_NOT_SUPPORTED", "DEV_PERMISSION_ERR", "DEV_ENUM_ERR",
        "DEV_AP_ALREADY_USED", "DEV_TRACE_AP_TURNAROUND", "DEV_AP_ACCESS_ERROR", "DEV_TCP_CMD_ERR",
        "DEV_FIRMWARE_TOO_OLD_FOR_SHARED_TCP", "DEV_JTAG_CONF_CHANGED", "DEV_COM_FREQ_MODIFIED", "DEV_TCP_BUSY"};
    if (code < 0 || code >= int(sizeof names / sizeof names[0]))
        return "Bad error state";
    return names[code];
}

const char *STLinkErrors::interfaceErrorName(int code)
{
    switch (code) {
    case 0: return "STLINKIF_NO_ERR";
    case 1: return "STLINKIF_CONNECT_ERR";
    // Four codes share this text, so it does not tell which of them occurred.
    case 2: case 3: case 4: case 5: return "STLINKIF_DLL_ERR";
    case 6: return "STLINKIF_NOT_SUPPORTED";
    case 7: return "STLINKIF_PERMISSION_ERR";
    case 8: return "STLINKIF_ENUM_ERR";
    case 9: return "STLINKIF_GET_INFO_ERR";
    case 10: return "STLINKIF_STLINK_SN_NOT_FOUND";
    case 11: return "STLINKIF_CLOSE_ERR";
    case 12: return "STLINKIF_TCP_BUSY";
    default: return "Bad error state";
    }
}
