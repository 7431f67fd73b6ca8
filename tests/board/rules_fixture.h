// A small land for the rules' tests: the places the tests need on a row of
// nodes 100 pixels apart (so distances are (steps)^2), both heroes, and a
// game record with their possessions, stocks and notes as a new game has
// them. The hooks record what the player would hear and see.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "board/rules.h"
#include "compile_map.h"
#include "records/boardtables.h"
#include "records/gamerecord.h"

struct RecordingHooks : CRulesHooks {
    std::vector<int> narrations;
    std::vector<std::string> notices;  // the lines joined by '|'
    std::vector<std::pair<int, int32_t>> items;  // id, quantity
    std::vector<int> clues;  // rows the notebook opened on
    BOOL bPalette = TRUE;
    void Narrate(int n) override { narrations.push_back(n); }
    void Notice(const char* a, const char* b, const char* c) override {
        notices.push_back(std::string(a ? a : "") + "|" + (b ? b : "") + (c ? std::string("|") + c : ""));
    }
    void ItemNotice(const CItem* p, BOOL, int32_t q) override { items.push_back({p ? p->GetId() : -1, q}); }
    void ShowClue(CHero*, int row) override { clues.push_back(row); }
    BOOL HasPalette() override { return bPalette; }
};

// Places named by their labels, x = 100 * index, all on one road.
inline std::string RulesLand(const std::vector<std::string>& places) {
    std::string text;
    for (size_t i = 0; i < places.size(); ++i) {
        text += places[i] + ": NODE POSITION(" + std::to_string(100 * i) + ", 0)";
        if (i) text += " LINKPREV";
        text += "\n";
    }
    return text;
}

class RulesWorld {
public:
    explicit RulesWorld(const std::vector<std::string>& places) {
        map = CompileMap(RulesLand(places), true);
        record = static_cast<CGameRecord*>(::operator new(sizeof(CGameRecord)));
        std::memset((void*)record, 0, sizeof(CGameRecord));
        map->m_pGameRecord = record;
        for (int h = 0; h < 2; ++h) {
            CHeroBlock& b = record->heroes[h];
            b.pBackpack = new CInventory(h ? "Fenk's Stuff" : "Tosk's Stuff");
            CItem* log = new CItem(h ? ITEM_FENK_LOG : ITEM_TOSK_LOG);
            log->SetFlag(ITEMFLAG_LOG);
            b.pBackpack->AddItem(log);
            b.pBackpack->AddItemQuantity(ITEM_MONEY, 20);
            b.pStore = new CInventory("General Store");
            b.pBlackMarket = new CInventory("Black Market");
            for (int k = 0; k < HERO_NOTE_COUNT; ++k) b.notes[k].pNote = new CNote();
            heroes[h] = std::make_unique<CHero>();
            std::strcpy(heroes[h]->szName, h ? "Fenk" : "Tosk");
            heroes[h]->bFirst = h == 0;
        }
        record->bHasObjects = 1;
        record->pUlvo = new CItem(ITEM_ULVO);
        record->pZeth = new CItem(ITEM_ZETH);
        // The list's head is the second hero, as on the board.
        heroes[1]->pNext = heroes[0].get();
        map->m_pHeroes = heroes[1].get();
        map->m_pCurrentHero = heroes[0].get();
        rules = std::make_unique<CBoardRules>(*map, &hooks);
    }
    ~RulesWorld() {
        map->m_pHeroes = nullptr;
        map->m_pCurrentHero = nullptr;
        record->ReleaseObjects();
        ::operator delete(record);
    }

    CHero& tosk() { return *heroes[0]; }
    CHero& fenk() { return *heroes[1]; }
    CHeroBlock& block(const CHero& h) { return record->heroes[h.bFirst ? 0 : 1]; }
    int node(const char* label) { return map->FindNodeLabel(label); }
    void put(CHero& h, const char* label) {
        h.nNode = int16_t(node(label));
        block(h).nNode = h.nNode;
    }
    void setCrowns(CHero& h, int32_t n) { block(h).pBackpack->FindItem(ITEM_MONEY)->SetQuantity(n); }
    int32_t crowns(CHero& h) { return rules->HeroItemCount(&h, ITEM_MONEY); }
    void give(CHero& h, int id) { block(h).pBackpack->AddItem(new CItem(id)); }
    void stock(CInventory* p, int id) { p->AddItem(new CItem(id)); }
    // The clue list and the clue-giver list (objective rows), all given.
    void setLists(CHero& h, std::vector<int16_t> clues, std::vector<int16_t> givers, int given, int giversGiven) {
        CHeroBlock& b = block(h);
        b.nClueCount = int16_t(clues.size());
        b.nCluesGiven = int16_t(given);
        for (size_t i = 0; i < clues.size(); ++i) b.anClues[i] = clues[i];
        b.nGiverClueCount = int16_t(givers.size());
        b.nGiverCluesGiven = int16_t(giversGiven);
        for (size_t i = 0; i < givers.size(); ++i) b.anGiverClues[i] = givers[i];
    }

    std::unique_ptr<CGtlData> map;
    CGameRecord* record = nullptr;
    std::unique_ptr<CHero> heroes[2];
    RecordingHooks hooks;
    std::unique_ptr<CBoardRules> rules;
};

// The objective row of a hero's table with this type and value; -1 none.
inline int16_t ObjectiveRow(int hero, int type, int value) {
    for (int k = 0; k < OBJECTIVE_ROWS; ++k) {
        const ObjectiveEntry* o = GetObjective(hero, k);
        if (o && o->nType == type && o->nValue == value) return int16_t(k);
    }
    return -1;
}
