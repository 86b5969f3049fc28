// Key codes and key input.  A key is one byte as the front ends deliver it:
// printable ASCII as itself, Ctrl+letter as 1..26, the function, cursor and
// keypad keys as the KBD_ codes, and the pseudo-keys of the input loop (mouse
// buttons, mouse motion, the frame tick) as the RPK_ codes.  The digits "1" to
// "9" double as the eight directions and the centre.  The key map of the
// configuration (core/ui4hv.h) binds commands to these codes.
#pragma once
#include <cstdint>

#include "ui/types.h"

inline constexpr uint8_t KBD_NONE = 0;
inline constexpr uint8_t KBD_CTRL_A = 1;
inline constexpr uint8_t KBD_CTRL_B = 2;
inline constexpr uint8_t KBD_CTRL_C = 3;
inline constexpr uint8_t KBD_CTRL_D = 4;
inline constexpr uint8_t KBD_CTRL_E = 5;
inline constexpr uint8_t KBD_CTRL_F = 6;
inline constexpr uint8_t KBD_CTRL_G = 7;
inline constexpr uint8_t KBD_CTRL_H = 8;
inline constexpr uint8_t KBD_CTRL_I = 9;
inline constexpr uint8_t KBD_CTRL_J = 10;
inline constexpr uint8_t KBD_CTRL_K = 11;
inline constexpr uint8_t KBD_CTRL_L = 12;
inline constexpr uint8_t KBD_CTRL_M = 13;
inline constexpr uint8_t KBD_CTRL_N = 14;
inline constexpr uint8_t KBD_CTRL_O = 15;
inline constexpr uint8_t KBD_CTRL_P = 16;
inline constexpr uint8_t KBD_CTRL_Q = 17;
inline constexpr uint8_t KBD_CTRL_R = 18;
inline constexpr uint8_t KBD_CTRL_S = 19;
inline constexpr uint8_t KBD_CTRL_T = 20;
inline constexpr uint8_t KBD_CTRL_U = 21;
inline constexpr uint8_t KBD_CTRL_V = 22;
inline constexpr uint8_t KBD_CTRL_W = 23;
inline constexpr uint8_t KBD_CTRL_X = 24;
inline constexpr uint8_t KBD_CTRL_Y = 25;
inline constexpr uint8_t KBD_CTRL_Z = 26;
inline constexpr uint8_t KBD_BS = 8;
inline constexpr uint8_t KBD_TAB = 9;
inline constexpr uint8_t KBD_LF = 10;
inline constexpr uint8_t KBD_RET = 13;
inline constexpr uint8_t KBD_ESC = 27;
inline constexpr uint8_t KBD_UNICODE_FLAG = 128;
inline constexpr uint8_t KBD_F1 = 160;
inline constexpr uint8_t KBD_F2 = 161;
inline constexpr uint8_t KBD_F3 = 162;
inline constexpr uint8_t KBD_F4 = 163;
inline constexpr uint8_t KBD_F5 = 164;
inline constexpr uint8_t KBD_F6 = 165;
inline constexpr uint8_t KBD_F7 = 166;
inline constexpr uint8_t KBD_F8 = 167;
inline constexpr uint8_t KBD_F9 = 168;
inline constexpr uint8_t KBD_F10 = 169;
inline constexpr uint8_t KBD_F11 = 170;
inline constexpr uint8_t KBD_F12 = 171;
inline constexpr uint8_t KBD_F13 = 172;
inline constexpr uint8_t KBD_F14 = 173;
inline constexpr uint8_t KBD_F15 = 174;
inline constexpr uint8_t KBD_F16 = 175;
inline constexpr uint8_t KBD_F17 = 176;
inline constexpr uint8_t KBD_F18 = 177;
inline constexpr uint8_t KBD_F19 = 178;
inline constexpr uint8_t KBD_F20 = 179;
inline constexpr uint8_t KBD_LWIN = 192;
inline constexpr uint8_t KBD_RWIN = 193;
inline constexpr uint8_t KBD_APPS = 194;
inline constexpr uint8_t KBD_HOME = 195;
inline constexpr uint8_t KBD_UP = 196;
inline constexpr uint8_t KBD_PGUP = 197;
inline constexpr uint8_t KBD_LEFT = 198;
inline constexpr uint8_t KBD_KP5 = 199;
inline constexpr uint8_t KBD_RIGHT = 200;
inline constexpr uint8_t KBD_END = 201;
inline constexpr uint8_t KBD_DOWN = 202;
inline constexpr uint8_t KBD_PGDN = 203;
inline constexpr uint8_t KBD_INSERT = 204;
inline constexpr uint8_t KBD_DELETE = 205;
inline constexpr uint8_t KBD_ERROR = 255;

// Pseudo-keys of the input loop.
inline constexpr uint8_t RPK_MOUSEBUTTON = 144;
inline constexpr uint8_t RPK_TIMEEVENT = 145;
inline constexpr uint8_t RPK_RIGHTBUTTON = 146;
inline constexpr uint8_t RPK_MOUSEBUTTONRELEASE = 147;
inline constexpr uint8_t RPK_MOUSEMOTION = 148;
// The digit keys as directions (as the screen shows them) and the centre.
inline constexpr uint8_t RPK_DOWNLEFT = '1';
inline constexpr uint8_t RPK_DOWN = '2';
inline constexpr uint8_t RPK_DOWNRIGHT = '3';
inline constexpr uint8_t RPK_LEFT = '4';
inline constexpr uint8_t RPK_CENTER = '5';
inline constexpr uint8_t RPK_RIGHT = '6';
inline constexpr uint8_t RPK_UPLEFT = '7';
inline constexpr uint8_t RPK_UP = '8';
inline constexpr uint8_t RPK_UPRIGHT = '9';

// Waits for and returns the next key code (mouse and frame-tick events as
// their RPK_ codes).
uint8_t RPGKey();
// The next key code if one is waiting, else RPK_TIMEEVENT.
uint8_t RPGKey_NonBlocking();
// Asks for a direction around tile P: 0..7 a direction, 8 the tile itself
// (or no direction), -1 cancelled.
int16_t DirKey(const Point& P, RedrawProcedureType redraw);
// Waits for a key at the end of a campaign; the key that ended the wait
// (Space or Escape; the graphical program also takes Backspace or a right
// click, both given as Backspace).
uint8_t EndOfGameMoreKey();
