// The document through which the system loads a picture: a ".BMP" file or a
// bitmap resource becomes a DIB in global memory, with a palette made from
// its colour table and its size. The document owns both; DetachPalette
// hands the palette over to the caller.
#pragma once

#include "classlib.h"
#include "gamelib/dib.h"

class CDibDoc : public CDocument {
    DECLARE_DYNCREATE(CDibDoc)

public:
    CDibDoc();
    ~CDibDoc() override;

    // A ".BMP" file. A file that cannot be opened or read is reported with
    // the document error report; a file that is no picture gives FALSE.
    virtual BOOL OpenBmpFile(LPCSTR lpszPathName);
    // A bitmap resource of the calling module ("#12" for number 12); silent.
    virtual BOOL OpenResource(LPCSTR lpszName);

    // Makes the palette and the size from the DIB again. A DIB wider or
    // higher than 32767 pixels (or top-down) is dropped.
    void BuildPalette();
    // The palette, now the caller's; null when there is none.
    CPalette* DetachPalette();

    HDIB GetHDIB() const { return m_hDIB; }
    CPalette* GetDocPalette() const { return m_palDIB; }
    CSize GetDocSize() const { return m_sizeDoc; }

    HDIB m_hDIB = nullptr;
    CPalette* m_palDIB = nullptr;
    CSize m_sizeDoc;

private:
    void FreeDib();

    DECLARE_MESSAGE_MAP()
};
