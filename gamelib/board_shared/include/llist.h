// An intrusive doubly linked list: every node is a CLList, and a list is the
// set of nodes reachable from any one of them. A node carries a pointer to
// an object that it never owns or deletes.
#pragma once

#include "classlib.h"

class CLList : public CObject {
    DECLARE_DYNCREATE(CLList)

public:
    CLList();
    explicit CLList(void* data);
    // Unlinks the node; the carried data is left alone.
    virtual ~CLList();

    // Puts the lone `node` after the last node of this node's list.
    void AddToTail(CLList* node);
    // Puts the lone `node` directly after this node.
    void Insert(CLList* node);
    // Takes this node out of its list; the neighbours stay linked.
    void Remove();
    // Deletes every other node of this node's list, first to last, so this
    // node remains alone.
    void FlushList();

    CLList* GetHead();
    CLList* GetTail();

    CLList* m_pPrev = nullptr;
    CLList* m_pNext = nullptr;
    void* m_pData = nullptr;
};
