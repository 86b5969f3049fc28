#include "player/pcaction.h"

#include "core/errmsg.h"
#include "core/pseudosmartpointer.h"

SAttPtr PHONE_NAME_LIST = nullptr;

void LoadAddressBook(const std::string& fileName) {
    DisposeSAtt(PHONE_NAME_LIST);
    PHONE_NAME_LIST = LoadStringList(fileName);
}

void InitPcActionModule() {
    LogModuleStart("pcaction");
    PHONE_NAME_LIST = nullptr;
    Attach_SmartPointer("PHONE_Name_List: SAttPtr", &PHONE_NAME_LIST);
}

void FinishPcActionModule() {
    LogModuleFinish("pcaction");
    DisposeSAtt(PHONE_NAME_LIST);
}
