-- Calls every host function of the board, records and rules families with
-- wrong kinds, edge numbers, stale and null references.
local unpack = table.unpack or unpack
local names = {
  "GB_ComTime", "GB_Scale", "GB_Map_Terr", "GB_Scene", "GB_Meks", "TerrMan_Altitude", "TerrMan_Obscurement",
  "Mek_G", "Mek_S", "Mek_V", "Mek_Scale", "Mek_Stat", "Mek_Name", "Mek_SubCom", "Mek_InvCom", "Mek_Next",
  "Mek_Parent", "Mek_NAttValue_EpisodeData", "Mek_NAttValue_Location", "Mek_NAttValue_Action",
  "Mek_NAttValue_Personal", "Mek_NAttValue_Skill", "Mek_NAttValue", "Mek_SetNAtt_EpisodeData",
  "Mek_SetNAtt_Action_MoveMode", "Mek_SetSAtt", "Mek_SAttValue", "Mek_GUID", "GUID_to_Mek", "IsMasterGear",
  "FindRoot", "IsSubCom", "IsInvCom", "CalcMoveTime", "WeaponDC", "GearCurrentDamage", "GearMaxDamage",
  "GearCurrentArmor", "GearMaxArmor", "PercentDamaged", "NotDestroyed", "Destroyed", "TotalRepairableDamage",
  "AreEnemies_TT", "AreEnemies_MM", "TeamSkill", "BaseMoveRate_withMode", "BaseMoveRate_CurrentMode",
  "SkillValue", "AreAllies_TT", "AreAllies_MM", "IsSafeArea", "GearCurrentLocation", "OnTheMap_XY",
  "OnTheMap_Mek", "MekAltitude", "FindBlockerXYZ", "UpdateShadowMap_for_General", "TileBlocksLOS_for_General",
  "GearDestination", "IsObstacle", "MoveBlocked_for_General", "IsBlocked_for_General", "IsInCover_for_General",
  "DoorPresent", "JumpTime", "MoveLegal_withMode", "MoveLegal_CurrentMode", "LocateTeam_GB"}
stale = stale or nil
function qrl_chip_start(m, gb) end
function qrl_chip0000(m, gb)
  local null = GUID_to_Mek(gb, "")
  local part = Mek_SubCom(m)
  local other = Mek_Next(GB_Meks(gb))
  local entry = Mek_SetNAtt_EpisodeData(m, 1, 1)
  local values = {nil, m, gb, null, part, other, entry, stale, 0, -1, 1, 50, 51, 42, 43, 8, 9, 40000, -32769,
                  2147483648, 2^31, 2.5, -0.5, 1/0, 0/0, "2", "x", "", string.rep("z", 300), true, {}, print}
  for _, name in ipairs(names) do
    local f = _G[name]
    f()
    for i = 1, 32 do
      local v = values[i]
      f(v) f(m, v) f(gb, v) f(v, gb) f(gb, m, v) f(gb, v, v) f(m, gb, v, v) f(gb, v, v, v) f(m, v, v, v)
      f(gb, other, v) f(m, v, 1, 0)
    end
  end
  Mek_SetSAtt(other, "QRL", "QRLx")
  Mek_SetSAtt(other, "QRL_Telecommunication_x", string.rep("\195\169", 200))
  Mek_SetSAtt(m, string.rep("k", 300), "v")
  stale = GUID_to_Mek(gb, Mek_GUID(part))
  SetChipMode(gb, m, 4)
  return "0000"
end
