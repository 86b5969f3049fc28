// The window backend in use; the in-memory one until another is set.
#include "gditerm/crtwindow.h"

#include "gditerm/crtmemory.h"

namespace {
const CrtWindowBackend* currentBackend = nullptr;
}

void SetCrtWindowBackend(const CrtWindowBackend* backend) { currentBackend = backend; }

const CrtWindowBackend& CrtWindow() { return currentBackend != nullptr ? *currentBackend : crtmem::Backend(); }
