// GDI objects and device contexts of the class library, with their handle
// maps (permanent objects that own a handle, temporary ones made for a
// handle nobody owns).
#include <cstdlib>
#include <unordered_map>

#include "classlib/afx_internal.h"

namespace {

// The maps are function statics, built on first use, so objects created during static
// initialisation in other sources find them ready. The permanent map holds objects that attached a
// handle themselves; the temporary one holds wrappers made by FromHandle.
std::unordered_map<uintptr_t, CGdiObject*>& gdi_permanent() {
    static std::unordered_map<uintptr_t, CGdiObject*> m;
    return m;
}
// Never destroyed, so the clean-up at exit can still walk it.
std::unordered_map<uintptr_t, CGdiObject*>& gdi_temp() {
    static auto* m = new std::unordered_map<uintptr_t, CGdiObject*>;
    return *m;
}
std::unordered_map<uintptr_t, CDC*>& dc_permanent() {
    static std::unordered_map<uintptr_t, CDC*> m;
    return m;
}
// Never destroyed, so the clean-up at exit can still walk it.
std::unordered_map<uintptr_t, CDC*>& dc_temp() {
    static auto* m = new std::unordered_map<uintptr_t, CDC*>;
    return *m;
}

// Handles of different types share one map by being keyed on their numeric value.
uintptr_t key(const void* h) { return (uintptr_t)h; }

}  // namespace

// Lets callers pass an optional object to the API: a null pointer becomes a null handle.
HGDIOBJ AfxSafeHandle(const CGdiObject* p) { return p ? p->m_hObject : nullptr; }
HDC AfxSafeHdc(const CDC* p) { return p ? p->m_hDC : nullptr; }

// ---- CGdiObject ----------------------------------------------------------------------
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

CGdiObject::CGdiObject() : m_hObject(nullptr) {}
// Destroying an object deletes the handle it holds. Code that wants the handle to live on must
// call Detach first.
CGdiObject::~CGdiObject() { DeleteObject(); }

// Returns the same object for the same handle while the entry lasts: first the permanent owner,
// then an existing wrapper, then a new one. A wrapper lives until DeleteTempMap runs or another
// object attaches its handle, so callers must not store the pointer.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) {
    if (!h) return nullptr;
    auto it = gdi_permanent().find(key(h));
    if (it != gdi_permanent().end()) return it->second;
    auto t = gdi_temp().find(key(h));
    if (t != gdi_temp().end()) return t->second;
    CGdiObject* o;
    // The wrapper gets the class that matches the handle, so runtime class tests and casts to
    // CPen, CBrush and the others hold. Other handle types get a plain CGdiObject.
    switch (GetObjectType(h)) {
        case OBJ_PEN: o = new CPen; break;
        case OBJ_BRUSH: o = new CBrush; break;
        case OBJ_FONT: o = new CFont; break;
        case OBJ_BITMAP: o = new CBitmap; break;
        case OBJ_PAL: o = new CPalette; break;
        case OBJ_REGION: o = new CRgn; break;
        default: o = new CGdiObject; break;
    }
    o->m_hObject = h;
    gdi_temp()[key(h)] = o;
    tkf::afx::note_temp_object();
    return o;
}

void CGdiObject::DeleteTempMap() {
    // The map is moved out and emptied before the deletions, so the shared map holds no pointer to
    // a wrapper that is being deleted.
    auto m = std::move(gdi_temp());
    gdi_temp().clear();
    for (auto& [k, o] : m) {
        o->m_hObject = nullptr;  // a temporary object never owns its handle
        delete o;
    }
}

// Takes ownership of h. Null returns FALSE and changes nothing, so the Create functions can pass
// an API result straight in: if creation fails, the object keeps what it had.
BOOL CGdiObject::Attach(HGDIOBJ h) {
    if (!h) return FALSE;
    // DeleteObject goes through Detach, so the old handle also leaves the permanent map.
    if (m_hObject) DeleteObject();
    m_hObject = h;
    // A handle that had a temporary object now has this one.
    auto t = gdi_temp().find(key(h));
    if (t != gdi_temp().end()) {
        // The wrapper's handle is cleared before it is deleted, or its destructor would delete the
        // very handle being attached. Pointers to that wrapper are invalid from here on.
        t->second->m_hObject = nullptr;
        delete t->second;
        gdi_temp().erase(t);
    }
    gdi_permanent()[key(h)] = this;
    return TRUE;
}

// Gives up ownership without deleting the handle; the caller must now delete it or hand it on.
// Returns null if there was none.
HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    if (h) {
        auto it = gdi_permanent().find(key(h));
        // The entry is erased only if it is ours. Two pens on the same stock handle share one key,
        // and the second Attach replaces the first entry; when the first pen goes, the entry for
        // the second must stay.
        if (it != gdi_permanent().end() && it->second == this) gdi_permanent().erase(it);
    }
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    // The map entry goes before the handle does, since the system may reuse the value for a new
    // object. The member is null afterwards even if the API call fails.
    HGDIOBJ h = Detach();
    return ::DeleteObject(h);
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const { return ::GetObject(m_hObject, nCount, lpObject); }
// Stock handles belong to the system and are shared. The object treats one like its own, and
// deleting a stock handle is harmless in Windows.
BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(GetStockObject(nIndex)); }
BOOL CGdiObject::UnrealizeObject() { return ::UnrealizeObject(m_hObject); }

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
    // A constructor cannot return FALSE, so it throws when the API gives no handle. CreatePen
    // below reports the same failure by its return value instead.
    if (!Attach((HGDIOBJ)::CreatePen(nPenStyle, nWidth, crColor))) AfxThrowResourceException();
}
BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    return Attach((HGDIOBJ)::CreatePen(nPenStyle, nWidth, crColor));
}
BOOL CPen::CreatePenIndirect(LPLOGPEN lp) { return Attach((HGDIOBJ)::CreatePenIndirect(lp)); }

CBrush::CBrush(COLORREF crColor) {
    if (!Attach((HGDIOBJ)::CreateSolidBrush(crColor))) AfxThrowResourceException();
}
CBrush::CBrush(int nIndex, COLORREF crColor) {
    if (!Attach((HGDIOBJ)::CreateHatchBrush(nIndex, crColor))) AfxThrowResourceException();
}
// pBitmap must not be null here, whereas CreatePatternBrush accepts null and returns FALSE.
CBrush::CBrush(CBitmap* pBitmap) {
    if (!Attach((HGDIOBJ)::CreatePatternBrush((HBITMAP)pBitmap->m_hObject))) AfxThrowResourceException();
}
BOOL CBrush::CreateSolidBrush(COLORREF c) { return Attach((HGDIOBJ)::CreateSolidBrush(c)); }
BOOL CBrush::CreateHatchBrush(int i, COLORREF c) { return Attach((HGDIOBJ)::CreateHatchBrush(i, c)); }
BOOL CBrush::CreateBrushIndirect(LPLOGBRUSH lb) { return Attach((HGDIOBJ)::CreateBrushIndirect(lb)); }
BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
    return pBitmap && Attach((HGDIOBJ)::CreatePatternBrush((HBITMAP)pBitmap->m_hObject));
}

// As with the other Create functions, the new font exists before Attach deletes the old one, so a
// failed call leaves the old font in place.
BOOL CFont::CreateFontIndirect(const LOGFONT* lf) { return Attach((HGDIOBJ)::CreateFontIndirect(lf)); }
BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename) {
    return Attach((HGDIOBJ)::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline,
                                        cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality,
                                        nPitchAndFamily, lpszFacename));
}

BOOL CBitmap::LoadBitmap(HINSTANCE hInstance, LPCSTR name) { return Attach((HGDIOBJ)::LoadBitmap(hInstance, name)); }
BOOL CBitmap::LoadOEMBitmap(UINT nIDBitmap) {
    // A null instance selects the predefined bitmaps of the system rather than those of a module.
    return Attach((HGDIOBJ)::LoadBitmap(nullptr, MAKEINTRESOURCE(nIDBitmap)));
}
BOOL CBitmap::CreateBitmap(int w, int h, UINT planes, UINT bpp, const void* bits) {
    return Attach((HGDIOBJ)::CreateBitmap(w, h, planes, bpp, bits));
}
BOOL CBitmap::CreateBitmapIndirect(LPBITMAP bm) { return Attach((HGDIOBJ)::CreateBitmapIndirect(bm)); }
// A null pDC is passed on as a null handle, here and in CreateDiscardableBitmap.
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int w, int h) {
    return Attach((HGDIOBJ)::CreateCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, w, h));
}
BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int w, int h) {
    return Attach((HGDIOBJ)::CreateDiscardableBitmap(pDC ? pDC->m_hDC : nullptr, w, h));
}
DWORD CBitmap::SetBitmapBits(DWORD n, const void* bits) { return (DWORD)::SetBitmapBits((HBITMAP)m_hObject, n, bits); }
DWORD CBitmap::GetBitmapBits(DWORD n, LPVOID bits) const {
    return (DWORD)::GetBitmapBits((HBITMAP)m_hObject, (LONG)n, bits);
}
CSize CBitmap::SetBitmapDimension(int, int) { return GetBitmapDimension(); }
CSize CBitmap::GetBitmapDimension() const { return CSize(::GetBitmapDimension((HBITMAP)m_hObject)); }

BOOL CPalette::CreatePalette(LPLOGPALETTE lp) { return Attach((HGDIOBJ)::CreatePalette(lp)); }
UINT CPalette::GetPaletteEntries(UINT start, UINT n, LPPALETTEENTRY e) const {
    return ::GetPaletteEntries((HPALETTE)m_hObject, start, n, e);
}
UINT CPalette::SetPaletteEntries(UINT start, UINT n, LPPALETTEENTRY e) {
    return ::SetPaletteEntries((HPALETTE)m_hObject, start, n, e);
}
void CPalette::AnimatePalette(UINT start, UINT n, LPPALETTEENTRY e) { ::AnimatePalette((HPALETTE)m_hObject, start, n, e); }
UINT CPalette::GetNearestPaletteIndex(COLORREF c) const { return ::GetNearestPaletteIndex((HPALETTE)m_hObject, c); }
BOOL CPalette::ResizePalette(UINT n) { return ::ResizePalette((HPALETTE)m_hObject, n); }
// Returns 0 without a palette and also when the query fails, so 0 does not tell the two apart.
int CPalette::GetEntryCount() {
    if (!m_hObject) return 0;
    // For a palette, GetObject stores just the number of entries, as a 16-bit value, so the buffer
    // has to be a WORD.
    WORD n = 0;
    if (!::GetObject((HPALETTE)m_hObject, (int)sizeof(n), &n)) return 0;
    return n;
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach((HGDIOBJ)::CreateRectRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT r) { return Attach((HGDIOBJ)::CreateRectRgnIndirect(r)); }
BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) {
    return Attach((HGDIOBJ)::CreateEllipticRgn(x1, y1, x2, y2));
}
BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT r) { return Attach((HGDIOBJ)::CreateEllipticRgnIndirect(r)); }
BOOL CRgn::CreatePolygonRgn(LPPOINT pts, int n, int mode) { return Attach((HGDIOBJ)::CreatePolygonRgn(pts, n, mode)); }
BOOL CRgn::CreatePolyPolygonRgn(LPPOINT pts, LPINT counts, int n, int mode) {
    return Attach((HGDIOBJ)::CreatePolyPolygonRgn(pts, counts, n, mode));
}
BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3) {
    return Attach((HGDIOBJ)::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}
// Changes the existing region in place and keeps its handle, unlike CreateRectRgn, which replaces
// the handle. The object must therefore already hold a region.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn((HRGN)m_hObject, x1, y1, x2, y2); }
void CRgn::SetRectRgn(LPCRECT r) { ::SetRectRgn((HRGN)m_hObject, r->left, r->top, r->right, r->bottom); }
// The result goes into this object's region, which must exist beforehand; a freshly constructed
// CRgn has none. Either operand may be null as far as this wrapper goes, but the mode decides
// which ones the API needs. The return value is the kind of region, not a success flag.
int CRgn::CombineRgn(CRgn* a, CRgn* b, int mode) {
    return ::CombineRgn((HRGN)m_hObject, a ? (HRGN)a->m_hObject : nullptr, b ? (HRGN)b->m_hObject : nullptr, mode);
}
// RGN_COPY reads only the first source, so the second is null. The target must already hold a
// region, and src must not be null.
int CRgn::CopyRgn(CRgn* src) { return ::CombineRgn((HRGN)m_hObject, (HRGN)src->m_hObject, nullptr, RGN_COPY); }
BOOL CRgn::EqualRgn(CRgn* o) const { return ::EqualRgn((HRGN)m_hObject, (HRGN)o->m_hObject); }
int CRgn::OffsetRgn(int x, int y) { return ::OffsetRgn((HRGN)m_hObject, x, y); }
int CRgn::OffsetRgn(POINT p) { return ::OffsetRgn((HRGN)m_hObject, p.x, p.y); }
int CRgn::GetRgnBox(LPRECT r) const { return ::GetRgnBox((HRGN)m_hObject, r); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion((HRGN)m_hObject, x, y); }
BOOL CRgn::PtInRegion(POINT p) const { return ::PtInRegion((HRGN)m_hObject, p.x, p.y); }
BOOL CRgn::RectInRegion(LPCRECT r) const { return ::RectInRegion((HRGN)m_hObject, r); }

// ---- CDC --------------------------------------------------------------------------------
IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CDC::CDC() : m_hDC(nullptr), m_hAttribDC(nullptr) {}
// Deletes a context that is still held. The paint, client and window classes detach theirs in
// their own destructors, which run first, because those contexts must be released rather than
// deleted.
CDC::~CDC() {
    if (m_hDC) ::DeleteDC(Detach());
}

// Works like CGdiObject::FromHandle with its own pair of maps: the owner if there is one, else a
// shared wrapper. The wrapper does not own the context and goes with the next DeleteTempMap.
CDC* CDC::FromHandle(HDC h) {
    if (!h) return nullptr;
    auto it = dc_permanent().find(key(h));
    if (it != dc_permanent().end()) return it->second;
    auto t = dc_temp().find(key(h));
    if (t != dc_temp().end()) return t->second;
    CDC* d = new CDC;
    d->m_hDC = d->m_hAttribDC = h;
    dc_temp()[key(h)] = d;
    tkf::afx::note_temp_object();
    return d;
}

void CDC::DeleteTempMap() {
    auto m = std::move(dc_temp());
    dc_temp().clear();
    for (auto& [k, d] : m) {
        // With both handles cleared, ~CDC has nothing to delete, so contexts that belong to others
        // survive.
        d->m_hDC = d->m_hAttribDC = nullptr;
        delete d;
    }
}

// Expects an object that holds no context, since a previous handle is simply overwritten; this
// differs from CGdiObject::Attach, which deletes the old one. Output and attribute handle are set
// to the same context.
BOOL CDC::Attach(HDC h) {
    if (!h) return FALSE;
    m_hDC = m_hAttribDC = h;
    auto t = dc_temp().find(key(h));
    if (t != dc_temp().end()) {
        // As for GDI objects, the wrapper must forget the handle before it is deleted, or it would
        // delete the context just attached.
        t->second->m_hDC = t->second->m_hAttribDC = nullptr;
        delete t->second;
        dc_temp().erase(t);
    }
    dc_permanent()[key(h)] = this;
    return TRUE;
}

// Returns the context to the caller, who must then delete or release it in the way that matches
// how it was obtained.
HDC CDC::Detach() {
    HDC h = m_hDC;
    if (h) {
        auto it = dc_permanent().find(key(h));
        // An entry that another object has since made for the same handle is left alone.
        if (it != dc_permanent().end() && it->second == this) dc_permanent().erase(it);
    }
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    return ::DeleteDC(Detach());
}

// With a null pDC the API makes a memory context that matches the screen. The result is owned by
// this object and deleted with it.
BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr)); }
BOOL CDC::CreateDC(LPCSTR a, LPCSTR b, LPCSTR c, const void* d) { return Attach(::CreateDC(a, b, c, d)); }
BOOL CDC::CreateIC(LPCSTR a, LPCSTR b, LPCSTR c, const void* d) { return Attach(::CreateIC(a, b, c, d)); }
int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int n) { return ::RestoreDC(m_hDC, n); }
int CDC::GetDeviceCaps(int i) const { return ::GetDeviceCaps(m_hDC, i); }
CWnd* CDC::GetWindow() const { return nullptr; }

// Returns the previously selected pen so that the caller can put it back. It may be a temporary
// wrapper, so restore it within the same stretch of work. A null argument selects nothing and
// returns null. The brush, font and bitmap versions work alike.
CPen* CDC::SelectObject(CPen* p) {
    if (!p) return nullptr;
    // The selected object must outlive the selection: the context holds only its handle, and
    // ~CGdiObject deletes that handle.
    return CPen::FromHandle(::SelectObject(m_hDC, (HPEN)p->m_hObject));
}
CBrush* CDC::SelectObject(CBrush* p) {
    if (!p) return nullptr;
    return CBrush::FromHandle(::SelectObject(m_hDC, (HBRUSH)p->m_hObject));
}
CFont* CDC::SelectObject(CFont* p) {
    if (!p) return nullptr;
    return CFont::FromHandle(::SelectObject(m_hDC, (HFONT)p->m_hObject));
}
CBitmap* CDC::SelectObject(CBitmap* p) {
    if (!p) return nullptr;
    return CBitmap::FromHandle(::SelectObject(m_hDC, (HBITMAP)p->m_hObject));
}
// Selecting a region sets the clipping area, so the result is the kind of region rather than a
// previous object. A null argument is passed on instead of being ignored.
int CDC::SelectObject(CRgn* p) { return ::SelectObject(m_hDC, p ? (HRGN)p->m_hObject : (HRGN) nullptr); }
// Selects the stock object without wrapping it; the object returned is the one it replaced.
CGdiObject* CDC::SelectStockObject(int i) {
    HGDIOBJ s = GetStockObject(i);
    if (!s) return nullptr;
    return CGdiObject::FromHandle(::SelectObject(m_hDC, s));
}
// Unlike the SelectObject versions for pens or brushes, a null palette still reaches the API, as a
// null handle.
CPalette* CDC::SelectPalette(CPalette* p, BOOL bg) {
    return CPalette::FromHandle(::SelectPalette(m_hDC, p ? (HPALETTE)p->m_hObject : nullptr, bg));
}
UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }
void CDC::UpdateColors() { ::UpdateColors(m_hDC); }

COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
COLORREF CDC::SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }
int CDC::SetBkMode(int m) { return ::SetBkMode(m_hDC, m); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
COLORREF CDC::SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
int CDC::GetROP2() const { return ::GetROP2(m_hDC); }
int CDC::SetROP2(int m) { return ::SetROP2(m_hDC, m); }
int CDC::GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }
int CDC::SetStretchBltMode(int m) { return ::SetStretchBltMode(m_hDC, m); }
int CDC::GetPolyFillMode() const { return ::GetPolyFillMode(m_hDC); }
int CDC::SetPolyFillMode(int m) { return ::SetPolyFillMode(m_hDC, m); }
UINT CDC::SetTextAlign(UINT f) { return ::SetTextAlign(m_hDC, f); }
UINT CDC::GetTextAlign() const { return ::GetTextAlign(m_hDC); }
COLORREF CDC::GetNearestColor(COLORREF c) const { return ::GetNearestColor(m_hDC, c); }

// Unpacks a point returned as x in the low word and y in the high word. The SHORT casts keep the
// sign: 0xFFF60005 gives x = 5 and y = -10, where a plain HIWORD would give 65526. Coordinates are
// thus limited to -32768 through 32767.
static CPoint point_of(DWORD d) { return CPoint((int)(SHORT)LOWORD(d), (int)(SHORT)HIWORD(d)); }

int CDC::GetMapMode() const { return ::GetMapMode(m_hDC); }
int CDC::SetMapMode(int m) { return ::SetMapMode(m_hDC, m); }
CPoint CDC::GetViewportOrg() const { return point_of(::GetViewportOrg(m_hDC)); }
// The setters return the previous value, so a caller can restore it later.
CPoint CDC::SetViewportOrg(int x, int y) { return point_of(::SetViewportOrg(m_hDC, x, y)); }
CPoint CDC::OffsetViewportOrg(int w, int h) { return point_of(::OffsetViewportOrg(m_hDC, w, h)); }
CPoint CDC::GetWindowOrg() const { return point_of(::GetWindowOrg(m_hDC)); }
CPoint CDC::SetWindowOrg(int x, int y) { return point_of(::SetWindowOrg(m_hDC, x, y)); }
CPoint CDC::OffsetWindowOrg(int w, int h) { return point_of(::OffsetWindowOrg(m_hDC, w, h)); }
void CDC::DPtoLP(LPPOINT p, int n) const { ::DPtoLP(m_hDC, p, n); }
// A RECT is laid out as two points, left-top and right-bottom, so it is converted in place as an
// array of 2. LPtoDP does the same. After conversion top may be greater than bottom if the mapping
// mode flips the y axis.
void CDC::DPtoLP(LPRECT r) const { ::DPtoLP(m_hDC, (LPPOINT)r, 2); }
void CDC::LPtoDP(LPPOINT p, int n) const { ::LPtoDP(m_hDC, p, n); }
void CDC::LPtoDP(LPRECT r) const { ::LPtoDP(m_hDC, (LPPOINT)r, 2); }
CPoint CDC::SetBrushOrg(int x, int y) { return point_of(::SetBrushOrg(m_hDC, x, y)); }
CPoint CDC::GetBrushOrg() const { return point_of(::GetBrushOrg(m_hDC)); }
CPoint CDC::GetDCOrg() const { return point_of(::GetDCOrg(m_hDC)); }

int CDC::GetClipBox(LPRECT r) const { return ::GetClipBox(m_hDC, r); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(LPCRECT r) const { return ::RectVisible(m_hDC, r); }
// A null region removes the clipping region, so drawing is no longer restricted by it.
int CDC::SelectClipRgn(CRgn* p) { return ::SelectClipRgn(m_hDC, p ? (HRGN)p->m_hObject : nullptr); }
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
// The rectangle versions read the fields directly, so r must not be null.
int CDC::ExcludeClipRect(LPCRECT r) { return ::ExcludeClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
int CDC::IntersectClipRect(LPCRECT r) { return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
int CDC::OffsetClipRgn(int x, int y) { return ::OffsetClipRgn(m_hDC, x, y); }

CPoint CDC::GetCurrentPosition() const { return point_of(::GetCurrentPosition(m_hDC)); }
// Returns the position before the move, unpacked by point_of.
CPoint CDC::MoveTo(int x, int y) { return point_of(::MoveTo(m_hDC, x, y)); }
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
BOOL CDC::Polyline(LPPOINT p, int n) { return ::Polyline(m_hDC, p, n); }
BOOL CDC::Polygon(LPPOINT p, int n) { return ::Polygon(m_hDC, p, n); }
BOOL CDC::PolyPolygon(LPPOINT p, LPINT c, int n) { return ::PolyPolygon(m_hDC, p, c, n); }
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) { return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3); }
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Ellipse(LPCRECT r) { return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom); }
// A null brush becomes a null handle here and in FrameRect, while FillRgn and FrameRgn need both a
// region and a brush.
void CDC::FillRect(LPCRECT r, CBrush* b) { ::FillRect(m_hDC, r, b ? (HBRUSH)b->m_hObject : nullptr); }
void CDC::FrameRect(LPCRECT r, CBrush* b) { ::FrameRect(m_hDC, r, b ? (HBRUSH)b->m_hObject : nullptr); }
void CDC::InvertRect(LPCRECT r) { ::InvertRect(m_hDC, r); }
void CDC::DrawFocusRect(LPCRECT r) { ::DrawFocusRect(m_hDC, r); }
BOOL CDC::FillRgn(CRgn* r, CBrush* b) { return ::FillRgn(m_hDC, (HRGN)r->m_hObject, (HBRUSH)b->m_hObject); }
BOOL CDC::FrameRgn(CRgn* r, CBrush* b, int w, int h) {
    return ::FrameRgn(m_hDC, (HRGN)r->m_hObject, (HBRUSH)b->m_hObject, w, h);
}
BOOL CDC::InvertRgn(CRgn* r) { return ::InvertRgn(m_hDC, (HRGN)r->m_hObject); }
BOOL CDC::PaintRgn(CRgn* r) { return ::PaintRgn(m_hDC, (HRGN)r->m_hObject); }
BOOL CDC::FloodFill(int x, int y, COLORREF c) { return ::FloodFill(m_hDC, x, y, c); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }

BOOL CDC::PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
// src may be null for raster operations that use no source, such as PATCOPY or BLACKNESS.
BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, rop);
}
BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, ws, hs, rop);
}

BOOL CDC::TextOut(int x, int y, LPCSTR s, int n) { return ::TextOut(m_hDC, x, y, s, n); }
BOOL CDC::ExtTextOut(int x, int y, UINT o, LPCRECT r, LPCSTR s, UINT n, LPINT dx) {
    return ::ExtTextOut(m_hDC, x, y, o, r, s, n, dx);
}
CSize CDC::TabbedTextOut(int x, int y, LPCSTR s, int n, int tabs, LPINT stops, int origin) {
    // The API returns width and height packed in one DWORD, which this CSize constructor splits.
    return CSize((DWORD)::TabbedTextOut(m_hDC, x, y, s, n, tabs, stops, origin));
}
int CDC::DrawText(LPCSTR s, int n, LPRECT r, UINT f) { return ::DrawText(m_hDC, s, n, r, f); }
CSize CDC::GetTextExtent(LPCSTR s, int n) const {
    // Starts at zero, so a call that fails without writing yields an empty size instead of random
    // numbers.
    SIZE sz{0, 0};
    ::GetTextExtentPoint(m_hDC, s, n, &sz);
    return CSize(sz);
}
CSize CDC::GetTabbedTextExtent(LPCSTR s, int n, int tabs, LPINT stops) const {
    return CSize(::GetTabbedTextExtent(m_hDC, s, n, tabs, stops));
}
BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const { return ::GetTextMetrics(m_hDC, tm); }
int CDC::GetTextFace(int n, LPSTR f) const { return ::GetTextFace(m_hDC, n, f); }
int CDC::SetTextCharacterExtra(int e) { return ::SetTextCharacterExtra(m_hDC, e); }
int CDC::GetTextCharacterExtra() const { return ::GetTextCharacterExtra(m_hDC); }
BOOL CDC::GetCharWidth(UINT a, UINT b, LPINT w) const { return ::GetCharWidth(m_hDC, a, b, w); }
// The result may be a temporary wrapper, under the same rule as FromHandle: use it now, do not
// store it.
CGdiObject* CDC::GetCurrentObject(UINT t) const { return CGdiObject::FromHandle(::GetCurrentObject(m_hDC, t)); }

// Starts painting and takes the context for the life of the object, so it belongs inside a
// WM_PAINT handler, as in CView::OnPaint. If BeginPaint fails the constructor throws; ~CPaintDC
// then does not run, so EndPaint is not called without a matching begin.
CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
    std::memset(&m_ps, 0, sizeof m_ps);
    if (!Attach(::BeginPaint(m_hWnd, &m_ps))) AfxThrowResourceException();
}
// EndPaint gives the context back using the data in m_ps. Detach then clears the handle, since
// ~CDC runs next and would otherwise call DeleteDC on it.
CPaintDC::~CPaintDC() {
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

// A null pWnd gives a null window handle, for which GetDC returns the context of the whole screen.
// The window handle is kept because ReleaseDC needs the same one.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
    if (!Attach(::GetDC(m_hWnd))) AfxThrowResourceException();
}
// Detach runs first, as an argument of the call, so the map entry is gone before the handle
// returns to the system and ~CDC finds nothing to delete.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

// Same pattern as CClientDC, but the context covers the whole window with caption and borders, and
// its origin is the window's corner.
CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
    if (!Attach(::GetWindowDC(m_hWnd))) AfxThrowResourceException();
}
CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }

namespace tkf::afx {
// Drops the wrappers of GDI objects, contexts and windows together. Call it only where no pointer
// obtained from a FromHandle is still in use, since such pointers are invalid afterwards.
void delete_temp_maps() {
    CGdiObject::DeleteTempMap();
    CDC::DeleteTempMap();
    CWnd::DeleteTempMap();
}

// Called whenever a wrapper is made. The static initialiser runs once, on the first call, and
// registers one clean-up at exit; a program that makes no wrappers registers nothing.
void note_temp_object() {
    static const bool registered = [] {
        std::atexit([] { delete_temp_maps(); });
        return true;
    }();
    (void)registered;
}
}  // namespace tkf::afx
