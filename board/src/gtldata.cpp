// The map tables: their lifetime, labels, links and node points.
#include <cstring>
#include <new>

#include "board/gtldata.h"

CGtlData::CGtlData() {
    // A table that cannot be allocated stays null; TablesOk() tells the
    // document, which then fails to open.
    m_pBitmaps = new (std::nothrow) CGtlBitmap[MAX_BITMAPS]();
    m_pNodes = new (std::nothrow) CGtlNode[MAX_NODES]();
}

CGtlData::~CGtlData() {
    if (m_pBitmaps)
        for (int i = 0; i < m_nBitmaps; ++i) delete m_pBitmaps[i].pBlock;
    delete[] m_pBitmaps;
    delete[] m_pNodes;
}

namespace {
// The first entry whose label equals the text, both cut to 11 characters.
template <class Entry>
int find_label(const Entry* entries, int count, const char* pszLabel) {
    char want[LABEL_LENGTH + 1];
    size_t n = strnlen(pszLabel, LABEL_LENGTH);
    memcpy(want, pszLabel, n);
    want[n] = '\0';
    for (int i = 0; i < count; ++i)
        if (std::strcmp(entries[i].szLabel, want) == 0) return i;
    return -1;
}
}  // namespace

int CGtlData::FindBitmapLabel(const char* pszLabel) const { return find_label(m_pBitmaps, m_nBitmaps, pszLabel); }
int CGtlData::FindNodeLabel(const char* pszLabel) const { return find_label(m_pNodes, m_nNodes, pszLabel); }

void CGtlData::LinkNodes(int a, int b) {
    auto add = [this](CGtlNode& n, int other) {
        for (int i = 0; i < n.nLinks; ++i)
            if (n.anLinks[i] == other) return;
        if (n.nLinks >= MAX_LINKS) {
            ReportError(nullptr, "Too many links for node.");
            return;
        }
        n.anLinks[n.nLinks++] = int16_t(other);
    };
    add(m_pNodes[a], b);
    add(m_pNodes[b], a);
}

CMapPoint CGtlData::NodeToPoint(const CGtlNode* pNode, const int16_t* pSize) const {
    CMapPoint p;
    if (!pNode) return p;
    int x = pNode->nX, y = pNode->nY;
    if ((pNode->bFlags & NDF_RELATIVE) && pNode->nBitmap >= 0 && pNode->nBitmap < m_nBitmaps &&
        m_pBitmaps[pNode->nBitmap].pBlock) {
        x += m_pBitmaps[pNode->nBitmap].pBlock->nX;
        y += m_pBitmaps[pNode->nBitmap].pBlock->nY;
    }
    if (pSize) {
        x -= pSize[0] / 2;
        y -= pSize[1];
    }
    p.x = int16_t(x);
    p.y = int16_t(y);
    p.bOnMap = (pNode->bFlags & NDF_BOARD) ? 1 : 0;
    return p;
}
