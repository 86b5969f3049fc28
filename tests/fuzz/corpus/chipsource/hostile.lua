function qrl_chip_start(m, gb) setmetatable(_G, {__index = function() while true do end end}) end
function qrl_chip0000(m, gb)
  pcall(function() while true do end end)
  string.find(string.rep("a", 3000), ".-.-.-.-.-b")
  local t = {} while true do t[#t + 1] = {} end
end
