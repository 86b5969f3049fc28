/*
 * Holds notices in one process-wide list, in arrival order, until they are taken or cleared.
 */
#include "core/notices.h"

#include <utility>

namespace {

std::vector<std::string> PENDING_NOTICES;

}  // namespace

void QueueTitleNotice(const std::string& text) {
    if (text.empty()) return;
    PENDING_NOTICES.push_back(text);
}

const std::vector<std::string>& PendingTitleNotices() { return PENDING_NOTICES; }

// Moves the list out, leaving it empty.
std::vector<std::string> TakeTitleNotices() { return std::exchange(PENDING_NOTICES, {}); }

void ClearTitleNotices() { PENDING_NOTICES.clear(); }
