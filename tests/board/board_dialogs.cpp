// A small program for the end-to-end tests of the board's dialogs: a plain
// window in the board's palette, over which one dialog runs on a made-up
// hero's inventories; what came back goes to C:\RESULT.TXT. The first word
// of the command line names the dialog, the others its set-up.
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "board/boardmenu.h"
#include "board/noticedlg.h"
#include "board/notices.h"
#include "board/scrolldlg.h"
#include "classlib.h"
#include "dialoghost.h"
#include "gamelib/bitmaps.h"
#include "records/boardtables.h"
#include "records/gamerecord.h"
#include "records/inventory.h"

// The options menu saves through this; here a save is the call alone.
int g_nSaves = 0;
BOOL g_bSaveWorks = TRUE;
BOOL SaveGame(const char*, CGameRecord*, CPalette*, CWnd*) {
    ++g_nSaves;
    return g_bSaveWorks;
}

namespace {

CWnd g_main;
CPalette* g_pPalette = nullptr;
CBitmap* g_pLand = nullptr;
std::vector<std::string> g_words;
CGameRecord g_record{};

int word_int(size_t i, int def) { return i < g_words.size() ? std::atoi(g_words[i].c_str()) : def; }
const char* word(size_t i) { return i < g_words.size() ? g_words[i].c_str() : ""; }

void write_result(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void write_result(const char* fmt, ...) {
    char line[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    CFile f;
    if (!f.Open("C:\\RESULT.TXT", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite)) return;
    f.SeekToEnd();
    f.Write(line, (UINT)std::strlen(line));
    f.Write("\n", 1);
    f.Close();
}

// Sellable items in table order, without the money, the logs, the goal
// items and the red herring.
int sellable(int n) {
    static std::vector<int> ids;
    if (ids.empty())
        for (const ItemInfo& i : ItemTable)
            if (i.nPrice > 0) ids.push_back(i.nId);
    return ids[size_t(n) % ids.size()];
}

int32_t quantity(const CInventory& inv, int id) {
    const CItem* i = inv.FindItem(id);
    return i ? i->GetQuantity() : -1;
}

CInventory* make_backpack(int32_t crowns) {
    CInventory* pack = new CInventory("Tosk's Stuff");
    CItem* log = new CItem(ITEM_TOSK_LOG);
    log->SetFlag(ITEMFLAG_LOG);
    pack->AddItem(log);
    pack->AddItemQuantity(ITEM_MONEY, crowns);
    return pack;
}

// A note list of n notes, the newest first, steps 1..n.
CNote* add_notes(CItem* log, int n) {
    for (int k = 0; k < n; ++k) log->AddNote(new CNote(k % 11, k % 8, k % 8 + 1, 8 + k % 11, 26 + k % 11));
    return log->GetFirstNote();
}

void run_command() {
    const std::string cmd = word(0);
    if (cmd == "store") {
        // store <items> <crowns> [quantity of the first]
        CInventory stock("General Store");
        for (int k = 0; k < word_int(1, 19); ++k) stock.AddItemQuantity(sellable(k), 1);
        if (word_int(3, 1) > 1) stock.FetchItem(0)->SetQuantity(word_int(3, 1));
        CInventory* pack = make_backpack(word_int(2, 0));
        const int first = stock.FetchItem(0)->GetId();
        CStore store(&g_main, g_pPalette, &stock, pack);
        int r = (int)store.DoModal();
        write_result("store result=%d first=%d more=%d crowns=%d stock=%d pack=%d bought=%d", r, store.FirstShown(),
                     store.CanPageForward(), quantity(*pack, ITEM_MONEY), stock.GetItemCount(), pack->GetItemCount(),
                     quantity(*pack, first));
        delete pack;
    } else if (cmd == "pawn") {
        // pawn <quantity of the first item> [<items>]
        CInventory receiver("General Store");
        CInventory* pack = make_backpack(word_int(3, 5));
        const int id = sellable(0);
        pack->AddItemQuantity(id, word_int(1, 3));
        for (int k = 1; k < word_int(2, 1); ++k) pack->AddItemQuantity(sellable(k), 1);
        CItem* object = pack->FindItem(id);
        CPawnShop shop(&g_main, g_pPalette, &receiver, pack);
        int r = (int)shop.DoModal();
        write_result("pawn result=%d first=%d left=%d received=%d same=%d crowns=%d line2=%s", r, shop.FirstShown(),
                     quantity(*pack, id), quantity(receiver, id), receiver.FindItem(id) == object,
                     quantity(*pack, ITEM_MONEY), shop.Line2());
        delete pack;
    } else if (cmd == "notebook") {
        // notebook <notes> [single]
        CItem log(ITEM_TOSK_LOG);
        CNote* list = add_notes(&log, word_int(1, 3));
        const BOOL single = std::strcmp(word(2), "single") == 0;
        CNotebook book(&g_main, g_pPalette, single ? nullptr : list, single ? list : nullptr);
        int r = (int)book.DoModal();
        const CNote* shown = book.Shown();
        write_result("notebook result=%d step=%d", r, shown ? shown->m_nStep : 0);
    } else if (cmd == "step") {
        // step <n>: one note of that step.
        CNote note(1, 2, word_int(1, 1), 9, 27);
        CNotebook book(&g_main, g_pPalette, nullptr, &note);
        write_result("step result=%d", (int)book.DoModal());
    } else if (cmd == "broken") {
        // A note whose person has no picture.
        CNote note(1, 2, 3, -1, 27);
        CNotebook book(&g_main, g_pPalette, nullptr, &note);
        int r = (int)book.DoModal();
        write_result("broken result=%d", r);
    } else if (cmd == "backpack") {
        // backpack <items> <notes>
        CInventory* pack = make_backpack(7);
        for (int k = 0; k < word_int(1, 3) - 2; ++k) pack->AddItemQuantity(sellable(k), 1);
        add_notes(pack->FindItem(ITEM_TOSK_LOG), word_int(2, 2));
        CBackpack backpack(&g_main, g_pPalette, pack);
        int r = (int)backpack.DoModal();
        write_result("backpack result=%d first=%d", r, backpack.FirstShown());
        delete pack;
    } else if (cmd == "item") {
        CItem crowns(ITEM_MONEY);
        ShowItemNotice(&g_main, g_pPalette, &crowns, TRUE, TRUE, word_int(1, 1000));
        write_result("item done=1");
    } else if (cmd == "turn") {
        ShowTurnNotice(&g_main, g_pPalette, TRUE, word_int(1, 1), word_int(2, 1));
        write_result("turn done=1");
    } else if (cmd == "yesno") {
        // "yesno boat": the boat's longest question and captions.
        const bool boat = g_words.size() > 1 && g_words[1] == "boat";
        write_result("yesno result=%d",
                     boat ? AskYesNo(&g_main, g_pPalette, "&Upstream", "&Downstream", "Continue Downstream?", nullptr, nullptr)
                          : AskYesNo(&g_main, g_pPalette, "&Yes", "&No", "Would you like to", "save this game", nullptr));
    } else if (cmd == "minimap") {
        CMiniMapDialog map(&g_main, g_pPalette, CPoint(word_int(1, 0), word_int(2, 0)),
                           CPoint(word_int(3, 0), word_int(4, 0)));
        write_result("minimap result=%d", map.m_nResult);
    } else if (cmd == "menu") {
        // menu <changed> <save works>
        g_record.bChanged = (int16_t)word_int(1, 0);
        g_bSaveWorks = word_int(2, 1);
        g_record.gameInfo.bMusicOn = 1;
        g_record.gameInfo.bEffectsOn = 1;
        CBoardMenu menu(&g_main, g_pPalette);
        menu.SetGameRecord(&g_record);
        int r = (int)menu.DoModal();
        write_result("menu result=%d saves=%d music=%d effects=%d", r, g_nSaves, g_record.gameInfo.bMusicOn,
                     g_record.gameInfo.bEffectsOn);
    }
    g_main.PostMessage(WM_CLOSE);
}

// The land as the board shows it from far off.
void paint_land(HDC dc) { DrawBitmapAt(CDC::FromHandle(dc), g_pPalette, g_pLand, 0, 0); }

}  // namespace

int WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow) {
    for (const char* p = lpCmdLine ? lpCmdLine : ""; *p;) {
        while (*p == ' ') ++p;
        const char* start = p;
        while (*p && *p != ' ') ++p;
        if (p > start) g_words.emplace_back(start, p);
    }
    // The board's data folder, as the board runs in it.
    _chdrive('D' - 'A' + 1);
    chdir("D:\\TOSKFENK\\META");
    g_boardDlg.pRecord = &g_record;
    {
        CClientDC dc(nullptr);
        g_pLand = LoadBitmapFile(&dc, &g_pPalette, ".\\art\\minimap.bmp");
    }
    if (!g_pPalette || !g_pLand) return 2;
    tkftest::DialogHost host;
    host.palette = g_pPalette;
    host.paint = paint_land;
    host.command = run_command;
    const int status = tkftest::RunDialogHost(hInstance, nCmdShow, "BoardDialogs", "Board", g_main, host);
    delete g_pLand;
    delete g_pPalette;
    return status;
}
