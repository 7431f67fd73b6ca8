// Small helpers of the board's dialogs.
#pragma once

// Deletes the object and forgets it, so a second clean-up (the destructor
// after WM_DESTROY) finds nothing left to delete.
template <class T>
void DeleteAndNull(T*& p) {
    delete p;
    p = nullptr;
}
