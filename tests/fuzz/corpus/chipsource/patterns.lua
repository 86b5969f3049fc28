function qrl_chip0000(m, gb)
  local s = string.gsub("a-b-c", "(%w)", "%1%1")
  for k, v in string.gmatch("a=1, b=2", "(%w+)=(%w+)") do s = s .. k .. v end
  s = s .. (string.match(" x ", "^%s*(.-)%s*$") or "") .. tostring(string.find("[x]", "%b[]"))
  s = s .. string.gsub("THE (quick) fox", "%f[%a]%a+", function(w) return w:lower() end)
  SetChipMode(gb, m, 4) return s
end
