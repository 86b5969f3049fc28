function qrl_chip_start(m, gb)
  local f = io.open(GetSuspendFileName(gb, m), "w") if f then f:write("kept") f:close() end
end
function qrl_chip0000(m, gb)
  for line in io.lines(GetSuspendFileName(gb, m)) do state = line end
  SetChipMode(gb, m, 2) return RetrieveAString("TAG <0000>")
end
function qrl_chip_destroy() end
