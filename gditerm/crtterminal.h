// The GDI-style terminal (gditerm/w32crt) as the text front end's terminal
// interface (text/terminal.h): colours by their byte, writes without
// immediate painting, keys through ReadKey, and its line editor.
#pragma once
#include "text/terminal.h"

const TerminalOps& GdiTerminal();
