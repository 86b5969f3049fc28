// The address book, kept apart from the player's turn so that the campaign
// reader can load it without the command screens.
#include "core/gears_base.h"
#include "player/pcaction.h"

SAttPtr PHONE_NAME_LIST = nullptr;

bool LoadAddressBook(const std::string& fileName) {
    DisposeSAtt(PHONE_NAME_LIST);
    bool failed = false;
    PHONE_NAME_LIST = LoadStringList(fileName, &failed);
    return !failed;
}

void ClearAddressBook() {
    DisposeSAtt(PHONE_NAME_LIST);
    PHONE_NAME_LIST = nullptr;
}
