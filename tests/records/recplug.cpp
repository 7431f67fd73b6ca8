// A plug-in that makes possessions the way the board game does, from texts in
// its own memory, and hands them to its caller, which uses and deletes them
// after the plug-in is unloaded.
#include <cstring>

#include "records/records.h"

namespace {
char g_szName[32];  // the plug-in's own buffer; gone once it is unloaded
}

TKF_EXPORT CInventory* MAKEBACKPACK() {
    std::strcpy(g_szName, "Tosk's Stuff");
    CInventory* pack = new CInventory(g_szName);
    CItem* log = new CItem(ITEM_TOSK_LOG);
    log->SetFlag(ITEMFLAG_LOG);
    log->AddNote(new CNote(3, 2, 4, 11, 29));
    log->AddNote(static_cast<CNote*>(RUNTIME_CLASS(CNote)->CreateObject()));
    pack->AddItem(log);
    pack->AddItemQuantity(ITEM_MONEY, 20);
    pack->AddItem(static_cast<CItem*>(RUNTIME_CLASS(CItem)->CreateObject()));  // id -1
    pack->AddItem(new CItem(203));
    pack->AddItemQuantity(203, 2);
    std::strcpy(g_szName, "overwritten");
    return pack;
}
