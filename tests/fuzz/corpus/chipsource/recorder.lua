calls = ""
function qrl_chip_start(m, gb) calls = calls .. "start;" end
function qrl_chip_destroy(m, gb) calls = calls .. "destroy;" end
function qrl_chip0000(m, gb) calls = calls .. "step;" SetChipMode(gb, m, 1) return "work" end
function qrl_chipwork(m, gb) PrintTraceMessage(gb, m, GetMekName_for_Trace(m)) SetChipMode(gb, m, 4) return 12 end
function qrl_chip12(m, gb) return "_subroutine_aim" end
