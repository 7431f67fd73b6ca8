// Possessions made by a plug-in outlive it: after the plug-in is unloaded the
// program still reads, changes and deletes them.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "records/records.h"
#include "win16/kernel.h"

namespace {

typedef CInventory* (*MAKEBACKPACKPROC)();

TEST(RecordsPlugin, InventoryOutlivesTheModuleThatMadeIt) {
    const std::string dir = TKF_RECPLUG_DIR;
    ::setenv("TKF_DRIVES", ("E=" + dir).c_str(), 1);

    HINSTANCE module = LoadLibrary("E:\\TKFRECPLUG.DLL");
    ASSERT_GT((uintptr_t)module, 32u);
    auto make = reinterpret_cast<MAKEBACKPACKPROC>(reinterpret_cast<void*>(GetProcAddress(module, "MakeBackpack")));
    ASSERT_NE(make, nullptr);
    CInventory* pack = make();
    ASSERT_NE(pack, nullptr);
    ASSERT_TRUE(FreeLibrary(module));

    // The module is really gone, so nothing below can lean on its memory.
    const std::string so = dir + "/tkfrecplug.so";
    void* still = ::dlopen(so.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(still, nullptr);
    if (still)
        ::dlclose(still);

    EXPECT_STREQ(pack->GetName(), "Tosk's Stuff");
    EXPECT_TRUE(pack->IsKindOf(RUNTIME_CLASS(CInventory)));
    EXPECT_STREQ(pack->GetRuntimeClass()->m_lpszClassName, "CInventory");
    ASSERT_EQ(pack->GetItemCount(), 4);

    CItem* log = pack->FetchItem(0);
    EXPECT_EQ(log->GetId(), ITEM_TOSK_LOG);
    EXPECT_STREQ(log->GetRuntimeClass()->m_lpszClassName, "CItem");
    ASSERT_NE(log->GetFirstNote(), nullptr);
    EXPECT_STREQ(log->GetFirstNote()->GetRuntimeClass()->m_lpszClassName, "CNote");
    EXPECT_EQ(log->GetFirstNote()->m_nStep, 1);  // the one made without arguments, in front
    EXPECT_EQ(log->GetFirstNote()->GetNext()->m_nPlace, 29);

    EXPECT_EQ(pack->FetchItem(2)->GetId(), -1);
    EXPECT_EQ(pack->FindItem(203)->GetQuantity(), 3);
    EXPECT_STREQ(CItem::GetDescription(pack->FindItem(ITEM_MONEY)->GetId(), 20), "20 Gold Crowns");

    // Changed and deleted by the program.
    pack->DiscardItemQuantity(ITEM_MONEY, 25);
    EXPECT_EQ(pack->FindItem(ITEM_MONEY)->GetQuantity(), 0);
    pack->DiscardItem(pack->FetchItem(2));
    pack->AddItemQuantity(230, 1);
    EXPECT_EQ(pack->GetItemCount(), 4);
    delete pack;
}

}  // namespace
