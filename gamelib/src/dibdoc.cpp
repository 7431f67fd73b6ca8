/*
 * Holds one picture and its palette as an MFC document, loaded from a file or a bitmap resource.
 * Both ways free the old block, load the new one and call BuildPalette, which may drop the block
 * again, so success is judged by m_hDIB only afterwards.
 */
#include "gamelib/dibdoc.h"

IMPLEMENT_DYNCREATE(CDibDoc, CDocument)

BEGIN_MESSAGE_MAP(CDibDoc, CDocument)
END_MESSAGE_MAP()

CDibDoc::CDibDoc() : m_sizeDoc(1, 1) {}

CDibDoc::~CDibDoc() {
    FreeDib();
    delete m_palDIB;
    m_palDIB = nullptr;
}

void CDibDoc::FreeDib() {
    if (m_hDIB) GlobalFree(m_hDIB);
    m_hDIB = nullptr;
}

BOOL CDibDoc::OpenBmpFile(LPCSTR lpszPathName) {
    CFile file;
    CFileException fe;
    if (!lpszPathName || !file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    // The old picture goes only once the new file is open; a failed open leaves the document
    // unchanged.
    FreeDib();
    TRY {
        m_hDIB = ReadBmpFile(file);
    }
    CATCH(CFileException, eLoad) {
        file.Abort();
        ReportSaveLoadException(lpszPathName, eLoad, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        m_hDIB = nullptr;
        // With no DIB this just deletes the old picture's palette.
        BuildPalette();
        return FALSE;
    }
    END_CATCH
    BuildPalette();
    file.Close();
    if (!m_hDIB) return FALSE;
    SetPathName(lpszPathName);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDibDoc::OpenResource(LPCSTR lpszName) {
    FreeDib();
    m_hDIB = ReadBitmapResource(lpszName);
    BuildPalette();
    if (!m_hDIB) return FALSE;
    SetPathName(lpszName);
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDibDoc::BuildPalette() {
    delete m_palDIB;
    m_palDIB = nullptr;
    if (!m_hDIB) return;
    void* lpDib = GlobalLock(m_hDIB);
    if (!lpDib) {
        FreeDib();
        return;
    }
    LONG width = (LONG)DibPixelWidth(lpDib);
    LONG height = (LONG)DibPixelHeight(lpDib);
    GlobalUnlock(m_hDIB);
    // Top-down pictures have a negative height and are refused here, although the reader accepts
    // them.
    if (width < 0 || width > 32767 || height < 0 || height > 32767) {
        FreeDib();
        return;
    }
    m_sizeDoc = CSize((int)width, (int)height);
    m_palDIB = new (std::nothrow) CPalette;
    if (!m_palDIB) {
        FreeDib();
        return;
    }
    // Having no palette is no failure: a 24-bit picture stays loaded with m_palDIB null.
    if (!MakeDibPalette(m_hDIB, m_palDIB)) {
        delete m_palDIB;
        m_palDIB = nullptr;
    }
}

// The caller must delete the palette; the document forgets it.
CPalette* CDibDoc::DetachPalette() {
    CPalette* p = m_palDIB;
    m_palDIB = nullptr;
    return p;
}
