/*
 * Doubly linked list without a list object: each node holds a data pointer and two links, any node
 * can stand for the whole list because head and tail are found by walking from it, and destroying
 * a node joins its neighbours.
 */
#include "llist.h"

IMPLEMENT_DYNCREATE(CLList, CObject)

CLList::CLList() = default;

CLList::CLList(void* data) : m_pData(data) {}

CLList::~CLList() {
    Remove();
}

void CLList::AddToTail(CLList* node) {
    if (!node || node == this) return;
    CLList* tail = GetTail();
    if (tail == node) return;
    node->m_pPrev = tail;
    node->m_pNext = nullptr;
    tail->m_pNext = node;
}

void CLList::Insert(CLList* node) {
    if (!node || node == this) return;
    node->m_pPrev = this;
    node->m_pNext = m_pNext;
    if (m_pNext) m_pNext->m_pPrev = node;
    m_pNext = node;
}

void CLList::Remove() {
    if (m_pPrev) m_pPrev->m_pNext = m_pNext;
    if (m_pNext) m_pNext->m_pPrev = m_pPrev;
    m_pPrev = nullptr;
    m_pNext = nullptr;
}

void CLList::FlushList() {
    CLList* node = GetHead();
    while (node) {
        // The next link is read before the delete, which clears it; the node called on survives
        // alone.
        CLList* next = node->m_pNext;
        if (node != this) delete node;  // the destructor unlinks it
        node = next;
    }
}

CLList* CLList::GetHead() {
    CLList* node = this;
    while (node->m_pPrev) node = node->m_pPrev;
    return node;
}

CLList* CLList::GetTail() {
    CLList* node = this;
    while (node->m_pNext) node = node->m_pNext;
    return node;
}
