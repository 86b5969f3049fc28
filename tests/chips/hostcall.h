// Host functions called from a chip's step, with the answers written back
// as text.  The chip runs on a team-2 mecha "m" (pilot Bo Li) facing a
// team-3 enemy; the test names further references as Lua globals before the
// step runs, and Lua's show(...) renders what a call returned:
//   show()            -> "[]"            (no results)
//   show(1, true)     -> "[1,true]"
//   show('x')         -> "['x']"
//   show(ref)         -> "[name]" for a named reference, "[ref]" otherwise
//   show(nil)         -> "[nil]"
#pragma once
#include <string>
#include <vector>

#include "tests/support/chipfixture.h"

namespace hvtest {

class HostCallTest : public ChipTest {
protected:
    void SetUp() override {
        ChipTest::SetUp();
        SetDebugBuildForTests(false);  // no stack dumps between the lines counted
        WriteChip("QRLhost", R"(
            names = {}
            function show(...)
                local t = {}
                for i = 1, select('#', ...) do
                    local v = select(i, ...)
                    if type(v) == 'userdata' then t[#t + 1] = names[v] or 'ref'
                    elseif type(v) == 'string' then t[#t + 1] = "'" .. v .. "'"
                    else t[#t + 1] = tostring(v) end
                end
                return '[' .. table.concat(t, ',') .. ']'
            end
            function qrl_chip_start(m, gb) end
            function qrl_chip0000(m, gb)
                names[m] = 'm' names[gb] = 'gb'
                for k, v in pairs(refs) do names[v] = k end
                step(m, gb)
                SetChipMode(gb, m, 4)
                return '0000'
            end)");
        m = ChipMecha("QRLhost", 2);
        enemy = PilotedMecha(3, "Cy", 20, 30);
        ASSERT_TRUE(QRL_Start(m, board));
        auto* L = State();
        lua_newtable(L);
        lua_setglobal(L, "refs");
        Name("enemy", enemy);
    }

    lua_State* State() { return static_cast<lua_State*>(m->QRL); }

    // Makes the reference a global of the chip, shown by that name.
    void Name(const char* name, const void* ref) {
        auto* L = State();
        lua_pushlightuserdata(L, const_cast<void*>(ref));
        lua_setglobal(L, name);
        lua_getglobal(L, "refs");
        lua_pushlightuserdata(L, const_cast<void*>(ref));
        lua_setfield(L, -2, name);
        lua_pop(L, 1);
    }

    // Runs the Lua statements as the body of step(m, gb) in one decision.
    void Step(const std::string& body) {
        auto* L = State();
        const std::string chunk = "function step(m, gb) " + body + " end";
        ASSERT_EQ(luaL_loadstring(L, chunk.c_str()), 0) << lua_tostring(L, -1);
        ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0) << lua_tostring(L, -1);
        Log().Clear();
        ASSERT_TRUE(GetQRLInput(m, board));
    }

    // Shows each expression in one step; the answers in order.
    std::vector<std::string> ShowAll(const std::vector<std::string>& exprs) {
        std::string body = "out = {} ";
        for (const std::string& e : exprs) body += "out[#out + 1] = show(" + e + ") ";
        Step(body);
        std::vector<std::string> answers;
        auto* L = State();
        lua_getglobal(L, "out");
        for (size_t i = 1; i <= exprs.size(); ++i) {
            lua_rawgeti(L, -1, static_cast<lua_Integer>(i));
            answers.push_back(lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "(missing)");
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        return answers;
    }
    // One expression shown.
    std::string Show(const std::string& expr) { return ShowAll({expr})[0]; }

    // The forms show gives host values.
    static std::string ShownInt(int64_t v) { return "[" + std::to_string(v) + "]"; }
    static std::string ShownBool(bool v) { return v ? "[true]" : "[false]"; }
    static std::string ShownPoint(const Point& p) {
        return "[" + std::to_string(p.X) + "," + std::to_string(p.Y) + "," + std::to_string(p.Z) + "]";
    }
    static std::string ShownText(const std::string& s) { return "['" + s + "']"; }

    int Refused(const std::string& name) { return Log().Count("ERROR: " + name + "_glue(); Illigal argument."); }

    GearPtr m = nullptr;
    GearPtr enemy = nullptr;
};

}  // namespace hvtest
