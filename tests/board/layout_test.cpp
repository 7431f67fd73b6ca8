// The map's layout: relative placement, the shift to the origin and the
// map's size; also the node bindings and the location lookup.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/gtldata.h"
#include "compile_map.h"
#include "records/gamerecord.h"

namespace {

std::unique_ptr<CGtlData> compile(const std::string& text) { return CompileMap(text); }

struct XY {
    int x, y;
    bool operator==(const XY&) const = default;
};
std::ostream& operator<<(std::ostream& o, const XY& p) { return o << "(" << p.x << "," << p.y << ")"; }

XY block(const CGtlData& d, int i) { return {d.m_pBitmaps[i].pBlock->nX, d.m_pBitmaps[i].pBlock->nY}; }

TEST(GtlLayout, Table) {
    // A reference block at (100, 50), 40 x 30; a placed block is 10 x 20.
    const std::string ref = "r: BITMAP r.bmp POSITION(100, 50, 40, 30)\nn: NODE POSITION(300, 200)\n";
    struct Case {
        const char* name;
        std::string source;
        XY placed;         // bitmap 1
        XY size;           // map width, height
        XY node;           // node 0 afterwards
    } cases[] = {
        {"ABOVE", ref + "BITMAP p.bmp SIZE(10, 20) ABOVE r\nBITMAP p.bmp POSITION(0, 0, 1, 1)\n", {100, 30}, {305, 205}, {300, 200}},
        {"BELOW", ref + "BITMAP p.bmp SIZE(10, 20) BELOW r\nBITMAP p.bmp POSITION(0, 0, 1, 1)\n", {100, 80}, {305, 205}, {300, 200}},
        {"LEFT", ref + "BITMAP p.bmp SIZE(10, 20) LEFT r\nBITMAP p.bmp POSITION(0, 0, 1, 1)\n", {90, 50}, {305, 205}, {300, 200}},
        {"RIGHT", ref + "BITMAP p.bmp SIZE(10, 20) RIGHT PREVIOUS\nBITMAP p.bmp POSITION(0, 0, 1, 1)\n", {140, 50}, {305, 205}, {300, 200}},
        {"NODE", ref + "BITMAP p.bmp SIZE(10, 20) NODE n\nBITMAP p.bmp POSITION(0, 0, 1, 1)\n", {300, 200}, {310, 220}, {300, 200}},
        // A relative placement and a map that does not start at 0: every
        // on-map block without POSITION and every node moves by (-left, -top).
        {"shift", "a: BITMAP p.bmp SIZE(50, 50)\nBITMAP p.bmp SIZE(10, 10) ABOVE a\nNODE POSITION(100, 100)\n", {0, 0}, {105, 115}, {100, 110}},
        // All positions absolute: kept as written, even negative ones.
        {"absolute", "BITMAP p.bmp POSITION(-20, -30, 10, 10)\nBITMAP p.bmp POSITION(0, 0, 100, 60)\nNODE POSITION(-50, 10)\n", {0, 0}, {100, 60}, {-50, 10}},
    };
    for (const Case& c : cases) {
        auto d = compile(c.source);
        EXPECT_EQ(block(*d, 1), c.placed) << c.name;
        EXPECT_EQ((XY{d->m_nMapWidth, d->m_nMapHeight}), c.size) << c.name;
        EXPECT_EQ((XY{d->m_pNodes[0].nX, d->m_pNodes[0].nY}), c.node) << c.name;
        EXPECT_TRUE(d->m_bLayoutChanged) << c.name;
        EXPECT_EQ(d->m_nTopMargin, 24);
    }
}

TEST(GtlLayout, WhatCountsForTheBounds) {
    auto d = compile(
        "BITMAP p.bmp POSITION(0, 0, 200, 100)\n"
        "BITMAP p.bmp POSITION(0, 0, 900, 900) OVERLAY\n"    // overlays: left out
        "BITMAP p.bmp POSITION(0, 0, 800, 800) BORDER\n"     // fixed in the window: left out
        "off: BITMAP p.bmp POSITION(0, 0, 10, 10) BORDER\n"
        "BITMAP p.bmp SIZE(10, 10) BELOW off\n"              // placed from a block that is off the map
        "NODE POSITION(50, 300) BORDER\n"              // no board position: left out
        "NODE BITMAP off (150, 150)\n");               // relative to a bitmap: left out
    EXPECT_EQ(block(*d, 4), (XY{0, 10}));
    EXPECT_EQ(d->m_nMapWidth, 200);
    EXPECT_EQ(d->m_nMapHeight, 100);
    CMapPoint p = d->NodeToPoint(&d->m_pNodes[1]);
    EXPECT_EQ(p.x, 150);
    EXPECT_EQ(p.y, 150);
    const int16_t size[2] = {28, 40};
    p = d->NodeToPoint(&d->m_pNodes[1], size);
    EXPECT_EQ(p.x, 136);
    EXPECT_EQ(p.y, 110);
    EXPECT_EQ(p.bOnMap, 1);
    // A second layout changes nothing.
    d->m_bLayoutChanged = FALSE;
    d->LayoutMap();
    EXPECT_FALSE(d->m_bLayoutChanged);
}

TEST(GtlLayout, ANodeReferenceOutsideTheTableSkipsOnlyThatEntry) {
    auto d = compile("n: NODE POSITION(30, 40)\nBITMAP p.bmp SIZE(5, 5) NODE n\nBITMAP p.bmp SIZE(5, 5) NODE n\n");
    d->m_pBitmaps[0].wFlags &= uint16_t(~BMF_PLACED);
    d->m_pBitmaps[1].wFlags &= uint16_t(~BMF_PLACED);
    d->m_pBitmaps[0].nRef = 900;
    d->m_pBitmaps[1].pBlock->nX = d->m_pBitmaps[1].pBlock->nY = 0;
    d->LayoutMap();
    EXPECT_EQ(d->m_pBitmaps[0].wFlags & BMF_PLACED, 0);
    EXPECT_NE(d->m_pBitmaps[1].wFlags & BMF_PLACED, 0);
    EXPECT_EQ(block(*d, 1), (XY{d->m_pNodes[0].nX, d->m_pNodes[0].nY}));
}

TEST(GtlNodes, LabelsLocationsAndHitRadii) {
    auto d = compile(
        "Castle: NODE POSITION(10, 10)\n"
        "castle: NODE POSITION(20, 10) LINKPREV\n"
        "MENU: NODE BORDER\n"
        "Inn: NODE LINKPREV SENSITIVITY 7\n"
        "Crypt: NODE PASSTHRU LINKPREV\n"
        "Tavern: NODE\n");
    d->SetUpNodes();
    const CGtlNode* n = d->m_pNodes;
    EXPECT_EQ(n[0].nLocation, 310);
    EXPECT_EQ(n[1].nLocation, 310);  // locations match without regard to case
    EXPECT_EQ(n[2].bFlags & NDF_MENU, NDF_MENU);
    EXPECT_EQ(n[2].bSensitivity, 5);
    EXPECT_EQ(n[0].bSensitivity, 20);
    EXPECT_EQ(n[3].bSensitivity, 7);  // given
    EXPECT_EQ(n[4].bSensitivity, 0);  // weight 0
    EXPECT_EQ(n[5].bSensitivity, 0);  // no link
    EXPECT_EQ(d->FindLocationNode(310), &n[0]);
    EXPECT_EQ(d->FindLocationNode(319), &n[3]);
    EXPECT_EQ(d->FindLocationNode(330), nullptr);  // not on this map
    EXPECT_EQ(d->FindLocationNode(299), nullptr);
    EXPECT_EQ(d->FindLocationNode(349), nullptr);
    EXPECT_EQ(d->FindLocationNode(347), nullptr);  // no record
    CGameRecord rec{};
    rec.heroes[0].nNode = 4;
    d->m_pGameRecord = &rec;
    EXPECT_EQ(d->FindLocationNode(347), &n[4]);
    rec.heroes[0].nNode = 600;
    EXPECT_EQ(d->FindLocationNode(347), nullptr);
}

TEST(GtlNodes, AnEmptyDescriptionYieldsEmptyTables) {
    auto d = compile("");
    EXPECT_EQ(d->m_nBitmaps, 0);
    EXPECT_EQ(d->m_nNodes, 0);
    EXPECT_EQ(d->m_nMapWidth, 0);
    EXPECT_EQ(d->m_nMapHeight, 0);
}

}  // namespace

namespace {

// A table that could not be allocated: nothing is compiled or looked up,
// and Compile fails so the document does not open.
TEST(GtlNodes, WithoutTablesNothingIsTouched) {
    CGtlData d;
    delete[] d.m_pNodes;
    d.m_pNodes = nullptr;
    int boxes = 0;
    d.m_fnReport = [&boxes](const char*, const char*) { ++boxes; };
    EXPECT_FALSE(d.TablesOk());
    EXPECT_FALSE(d.Compile("META.GTL"));
    const std::string text = "BITMAP a.bmp\nNODE\n";
    d.CompileText(text.data(), text.size());
    d.LayoutMap();
    d.SetUpNodes();
    EXPECT_EQ(d.m_nBitmaps, 0);
    EXPECT_EQ(d.FindLocationNode(310), nullptr);
    EXPECT_EQ(boxes, 0);
}

}  // namespace
