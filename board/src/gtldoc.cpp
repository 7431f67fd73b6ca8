// The board's document: opening it compiles the map into one CGtlData.
#include "board/gtlwnd.h"
#include "records/gamerecord.h"

IMPLEMENT_DYNCREATE(CGtlDoc, CDocument)

CGtlDoc::CGtlDoc() = default;
CGtlDoc::~CGtlDoc() { DeleteContents(); }

BOOL CGtlDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) return FALSE;
    CMetaApp* app = MetaApp();
    ++app->m_nDocsOpened;
    LoadMap(app->m_nDocsOpened == 1 ? app->m_szDocName : "default.gtl");
    return TRUE;
}

void CGtlDoc::LoadMap(const char* pszName) {
    DeleteContents();
    OnChangedViewList();
    m_pData = new (std::nothrow) CGtlData;
    if (m_pData && !m_pData->TablesOk()) {
        delete m_pData;
        m_pData = nullptr;
    }
    if (m_pData) {
        m_pData->m_pDoc = this;
        m_pData->m_pGameRecord = m_pFrame ? m_pFrame->m_pRecord : g_meta.pRecord;
        m_pData->m_pQjzMgr = new CQjzMgr;
        m_pData->m_pQjzMgr->m_pRecord = m_pData->m_pGameRecord;
        // An unreadable description is reported by the compiler's box.
        if (pszName && *pszName && !m_pData->Compile(pszName)) m_bMapMissing = TRUE;
    }
    if (!m_pData || m_bMapMissing) {
        // Without map data there is no board to play: it closes itself and
        // the front end hears -1 (the main menu).
        if (m_pFrame) {
            if (m_pFrame->m_pRecord) m_pFrame->m_pRecord->nNextAction = -1;
            m_pFrame->RequestClose();
        }
        return;
    }
    UpdateAllViews(nullptr, 0, nullptr);
}

void CGtlDoc::OnChangedViewList() {
    if (!m_pFrame) {
        POSITION pos = GetFirstViewPosition();
        CView* pView = pos ? GetNextView(pos) : nullptr;
        if (pView) {
            m_pFirstView = m_pFrameView = static_cast<CGtlView*>(pView);
            CWnd* top = pView;
            while (top->GetParent()) top = top->GetParent();
            m_pFrame = static_cast<CGtlFrame*>(top);
            m_pFrame->m_pDoc = this;
            m_pFrame->m_pView = m_pFirstView;
            m_pFrame->m_pView2 = m_pFrameView;
        }
    }
    CDocument::OnChangedViewList();
}

void CGtlDoc::DeleteContents() {
    if (m_pData) {
        m_pData->DeleteBoardState();
        delete m_pData;
        m_pData = nullptr;
    }
    m_bMapMissing = FALSE;
}
