// The class library's core: the root object with run-time class records and
// dynamic creation, exceptions, strings, files, rectangles, lists.
//
// Ownership across modules. A class defined in a module keeps its run-time
// class record and vtable in that module; its objects must not outlive the
// module. Classes of the platform (everything declared here) live in the
// platform library and may outlive any module.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

#include "win16.h"

// Classes of the platform are visible across modules (modules are built with
// hidden visibility; their own classes stay hidden).
#define AFX_CLASS __attribute__((visibility("default")))

#ifndef afx_msg
#define afx_msg
#endif
#define AFXAPI
#define AFX_DATA
#define BASED_CODE
#define AFX_STACK_DATA

// ---- diagnostics --------------------------------------------------------------------
// Checks stay quiet in a finished game: ASSERT evaluates nothing, VERIFY
// evaluates its argument once, TRACE writes nothing.
#define ASSERT(f) ((void)0)
// Since ASSERT drops its argument, a call with a side effect belongs in VERIFY.
// ASSERT(f.Open(name, mode)) would open nothing at all, while VERIFY(f.Open(name, mode)) opens the
// file and only throws the answer away.
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(p) ((void)0)
// A real function rather than an empty macro, because TRACE is called with a varying number of
// arguments. Those arguments are still evaluated before the empty call, whereas TRACE0 to TRACE3
// drop theirs unread, so an expression with a side effect behaves differently in the two forms.
inline void AfxTraceNothing(const char*, ...) {}
#define TRACE ::AfxTraceNothing
#define TRACE0(s) ((void)0)
#define TRACE1(s, a) ((void)0)
#define TRACE2(s, a, b) ((void)0)
#define TRACE3(s, a, b, c) ((void)0)
#define DEBUG_NEW new

class CObject;
class CArchive;
class CDumpContext;
class CString;
class CException;
class CFileException;
class CFile;

// ---- run-time class records ---------------------------------------------------------
struct AFX_CLASS CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();  // null when the class has no dynamic creation
    // Links the record to the one of its base class, so the records form a chain that follows the
    // inheritance. A record is identified by its address, which is what RUNTIME_CLASS yields; the
    // name string is only a label.
    CRuntimeClass* m_pBaseClass;

    // A new object of the class (null when the class cannot be created).
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

// Pastes the class name onto the word class to find the static record: RUNTIME_CLASS(CWnd) becomes
// (&CWnd::classCWnd). A class without one of the DECLARE macros inherits its base's names only, so
// using it here fails to compile instead of answering the wrong record.
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// (Classes that mark their other overrides need not mark this one.)
#ifdef __clang__
#define AFX_OVERRIDE_UNMARKED_BEGIN \
    _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Winconsistent-missing-override\"")
#define AFX_OVERRIDE_UNMARKED_END _Pragma("clang diagnostic pop")
#else
#define AFX_OVERRIDE_UNMARKED_BEGIN
#define AFX_OVERRIDE_UNMARKED_END
#endif

// Leaves the access level at public, so members written after the macro are public until the next
// access label. A derived class that leaves the macro out still compiles, but its GetRuntimeClass
// answers the record of the nearest base that has one, and it then passes for that base.
#define DECLARE_DYNAMIC(class_name)                   \
public:                                               \
    static CRuntimeClass class##class_name;           \
    AFX_OVERRIDE_UNMARKED_BEGIN                       \
    virtual CRuntimeClass* GetRuntimeClass() const;   \
    AFX_OVERRIDE_UNMARKED_END

// The static CreateObject has exactly the type of m_pfnCreateObject, so its address can be stored
// in the record. That lets a framework that only holds a CRuntimeClass pointer make an object of a
// class it was not compiled with.
#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

// The declaration is the same as for dynamic creation. The difference lies in the matching
// IMPLEMENT macro, which puts the class's own schema number into the record.
#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

// The braces fill CRuntimeClass by position, so the order here must follow the order of its
// fields. IMPLEMENT_DYNAMIC(CPen, CGdiObject) gives {"CPen", sizeof(CPen), 0xFFFF, nullptr,
// &CGdiObject::classCGdiObject}. Only the address of the base record is taken, never its contents,
// so it does not matter which of the two records is initialised first.
#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                           \
    CRuntimeClass class_name::class##class_name = {#class_name, (int)sizeof(class_name), wSchema,       \
                                                   pfnNew, RUNTIME_CLASS(base_class_name)};            \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

// Stores a null creator, so the class can be tested for its kind but not made from its record.
// This is the form for abstract classes and for classes whose constructor needs arguments.
#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

// The body says new class_name without arguments, so the class needs a default constructor and may
// have no pure virtual functions left. The object comes from the heap and belongs to the caller.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                        \
    CObject* class_name::CreateObject() { return new class_name; }              \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// Works like IMPLEMENT_DYNCREATE except that wSchema comes from the caller rather than being fixed
// at 0xFFFF.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)             \
    CObject* class_name::CreateObject() { return new class_name; }         \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)

// ---- the root object --------------------------------------------------------------
class AFX_CLASS CObject {
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject();

    // The serialisation hook: nothing is stored by default.
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

    // The record at the root of every chain. It is declared by hand because the DECLARE macros go
    // with IMPLEMENT macros that need a base class to point to, and this class has none.
    static CRuntimeClass classCObject;

protected:
    // Protected, so a CObject exists only as the base part of a derived object.
    CObject();

private:
    // Deleting the copy operations here removes the implicit ones from all derived classes as
    // well. Objects that stand for a window, a device context or an open file therefore cannot be
    // passed by value, which would leave two destructors releasing one handle. CString and the
    // rectangle classes do not derive from CObject and stay copyable.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// ---- exceptions -----------------------------------------------------------------------
// Exceptions are thrown as pointers to heap objects (THROW(new X), or the
// Afx throw helpers); a CATCH block deletes the exception when it ends unless
// the block throws it on (THROW_LAST).
class AFX_CLASS CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    CException();
    ~CException() override;
    // Deletes the exception (the catch blocks call it).
    void Delete();
};

class AFX_CLASS CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    CMemoryException();
};

class AFX_CLASS CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CNotSupportedException();
};

class AFX_CLASS CResourceException : public CException {
    DECLARE_DYNAMIC(CResourceException)
public:
    CResourceException();
};

class AFX_CLASS CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException();
};

class AFX_CLASS CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    // The values run from 0 for none to 14 for endOfFile and are numbers of their own. Some agree
    // with DOS codes (file not found is 2 in both), others do not: a DOS sharing violation is 32,
    // while sharingViolation here is 11. Codes must therefore go through the conversion functions,
    // not through a cast.
    enum {
        none,
        generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    // With both arguments left out the object says none and carries -1 as the system's code, so a
    // caller can pass such an object to be filled in by Open.
    explicit CFileException(int cause = CFileException::none, LONG lOsError = -1);
    ~CFileException() override;

    int m_cause;
    LONG m_lOsError;

    // DOS error codes (2 file not found, 3 path not found, 5 access denied...)
    // and host errno values to causes.
    static int OsErrorToException(LONG lOsError);
    // DOS codes and errno values are separate number spaces and must go to the function of their
    // own kind. On common Unix hosts access denied is errno 13 but DOS code 5, and errno 5 means
    // an input/output error.
    static int ErrnoToException(int nErrno);
    [[noreturn]] static void ThrowOsError(LONG lOsError);
    [[noreturn]] static void ThrowErrno(int nErrno);
};

class AFX_CLASS CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    // These values are independent of those in CFileException: endOfFile is 3 here and 14 there.
    // An m_cause must be compared with the names of the class that was caught.
    enum { none, generic, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    explicit CArchiveException(int cause = CArchiveException::none);
    int m_cause;
};

// The noreturn mark lets a function that must answer a value end in one of these calls without a
// return statement after it. Code placed behind such a call is never reached.
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1);
[[noreturn]] void AfxThrowArchiveException(int cause);

// Deletes a caught exception when its catch block ends, unless rethrown.
struct AfxCatchGuard {
    // Points to the exception that the enclosing CATCH block caught. The guard owns it from here
    // on, so the block must not call Delete on it too.
    CException* e;
    bool rethrown = false;
    explicit AfxCatchGuard(CException* x) : e(x) {}
    ~AfxCatchGuard() {
        // Runs on every way out of the block: its end, a return, a break or another exception.
        // When THROW_LAST has set the flag, the same pointer is on its way to an outer handler,
        // and deleting the object here would leave that handler with a dangling pointer.
        if (!rethrown && e) e->Delete();
    }
    // A copied guard would delete the same exception a second time.
    AfxCatchGuard(const AfxCatchGuard&) = delete;
    AfxCatchGuard& operator=(const AfxCatchGuard&) = delete;
};

#define TRY try
// Opens a brace that END_CATCH or AND_CATCH closes, so the three must be used as a set. Exceptions
// travel as pointers, and the usual pointer conversion applies: CATCH(CException, e) also takes a
// CFileException*. The guard stands first in the block so that it covers all statements after it.
#define CATCH(class_name, e) \
    catch (class_name * e) { \
        AfxCatchGuard _afxCatchGuard(e);
// Starts by closing the previous block, which gives each block its own guard. Handlers are tried
// in the order written, so a derived class such as CFileException has to come before CException,
// or its block is never entered.
#define AND_CATCH(class_name, e) \
    }                            \
    catch (class_name * e) {     \
        AfxCatchGuard _afxCatchGuard(e);
#define END_CATCH }
// Takes pointers to CException and to classes derived from it. Other C++ exceptions,
// std::bad_alloc for instance, pass through.
#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) AND_CATCH(CException, e)
#define END_CATCH_ALL }
#define THROW(e) throw(e)
// Uses the guard by name, so it compiles only inside a CATCH or AND_CATCH block, and in nested
// blocks it means the innermost one. To pass an exception on, use this and not THROW(e): the
// latter leaves the flag unset, and the guard would delete the object while its pointer is still
// being thrown.
#define THROW_LAST()                          \
    do {                                      \
        _afxCatchGuard.rethrown = true;       \
        throw;                                \
    } while (0)

// ---- strings ---------------------------------------------------------------------------
class AFX_CLASS CString {
public:
    CString();
    CString(const CString& s);
    CString(LPCSTR psz);
    CString(char ch, int nRepeat = 1);
    CString(LPCSTR pch, int nLength);
    ~CString();

    int GetLength() const { return m_nDataLength; }
    BOOL IsEmpty() const { return m_nDataLength == 0; }
    void Empty();
    // The index is not checked. It must lie between 0 and GetLength(), where the last value reads
    // the terminator.
    char GetAt(int nIndex) const { return m_pchData[nIndex]; }
    char operator[](int nIndex) const { return m_pchData[nIndex]; }
    // Changes one character in place and leaves the stored length alone. Writing '\0' at index 2
    // of "abcd" makes Compare see "ab", while GetLength still answers 4.
    void SetAt(int nIndex, char ch) { m_pchData[nIndex] = ch; }
    // Hands out the string's own buffer, not a copy, so the pointer must not be kept across a
    // change to the string or beyond its life. In a variable argument list no conversion takes
    // place; there the string has to be cast to LPCSTR.
    operator LPCSTR() const { return m_pchData; }

    const CString& operator=(const CString& s);
    const CString& operator=(LPCSTR psz);
    const CString& operator=(char ch);
    const CString& operator+=(const CString& s);
    const CString& operator+=(LPCSTR psz);
    const CString& operator+=(char ch);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCSTR b);
    friend CString operator+(LPCSTR a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

    // Treats a null argument as the empty string. The own buffer goes to strcmp unchecked, so
    // m_pchData has to point to a terminated text even when the string is empty.
    int Compare(LPCSTR psz) const { return std::strcmp(m_pchData, psz ? psz : ""); }
    int CompareNoCase(LPCSTR psz) const;
    // The same byte order as Compare, without regard to language: "Zebra" sorts before "apple",
    // because 'Z' is 90 and 'a' is 97.
    int Collate(LPCSTR psz) const { return Compare(psz); }

    CString Mid(int nFirst, int nCount) const;
    CString Mid(int nFirst) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCSTR pszCharSet) const;
    CString SpanExcluding(LPCSTR pszCharSet) const;

    void MakeUpper();
    void MakeLower();
    void MakeReverse();
    void TrimLeft();
    void TrimRight();

    int Find(char ch) const;
    int Find(LPCSTR pszSub) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCSTR pszCharSet) const;

    // A writable buffer of at least nMinBufLength characters plus the
    // terminator; ReleaseBuffer(-1) takes the length from the terminator.
    LPSTR GetBuffer(int nMinBufLength);
    // Needed after writing through GetBuffer, because the length is kept in a field of its own.
    // Until this call GetLength and IsEmpty still answer for the old text.
    void ReleaseBuffer(int nNewLength = -1);
    LPSTR GetBufferSetLength(int nNewLength);
    void FreeExtra();

    // printf-style formatting (the C run-time's conversions).
    void Format(LPCSTR pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(LPCSTR pszFormat, va_list args);

    // The string resource of the module that calls it.
    BOOL LoadString(UINT nID) { return LoadString(tkf_module_instance(), nID); }
    // Takes the module explicitly. The overload above is inline so that tkf_module_instance() is
    // evaluated in the code that calls it; moved into the library's own source, it would look in
    // the library's resources.
    BOOL LoadString(HINSTANCE hInstance, UINT nID);

    void AnsiToOem() {}
    void OemToAnsi() {}

private:
    void AllocBuffer(int nLen);
    void AssignCopy(int nLen, LPCSTR psz);
    void ConcatInPlace(int nLen, LPCSTR psz);
    void Release();

    char* m_pchData;
    int m_nDataLength;
    int m_nAllocLength;
};

// All comparisons go through Compare, so they compare text up to the first terminator, and a null
// pointer equals an empty string. The overloads with LPCSTR matter: with them s == "x" matches
// exactly, rather than leaving the compiler to choose between building a CString and comparing two
// addresses.
inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, LPCSTR b) { return a.Compare(b) != 0; }
inline bool operator!=(LPCSTR a, const CString& b) { return b.Compare(a) != 0; }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, LPCSTR b) { return a.Compare(b) < 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator>(const CString& a, LPCSTR b) { return a.Compare(b) > 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

// ---- files ---------------------------------------------------------------------------------
// Paths are DOS paths, resolved through the platform's DOS namespace. A file
// opened for writing adds the trace line file.write when it is closed.
class AFX_CLASS CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    // One value from each group is combined with |. modeRead and shareCompat are 0 and cannot be
    // tested with &. The sharing values form one field, not separate bits: shareExclusive |
    // shareDenyWrite is 0x10 | 0x20 = 0x30, which is shareDenyRead.
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = (int)0x8000
    };
    enum Attribute { normal = 0x00, readOnly = 0x01, hidden = 0x02, system = 0x04, volume = 0x08, directory = 0x10, archive = 0x20 };
    enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };
    enum { hFileNull = -1 };

    CFile();
    // Wraps an open file of the C run-time (a descriptor); not closed by the
    // destructor unless closeOnDelete is set.
    explicit CFile(int hFile);
    // Opens or throws a CFileException.
    CFile(LPCSTR pszFileName, UINT nOpenFlags);
    ~CFile() override;

    virtual BOOL Open(LPCSTR pszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual LONG Seek(LONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    // Moves the file position and answers where it ended up, which is the length of the file.
    // GetLength is the one to use when the position matters afterwards.
    DWORD SeekToEnd() { return (DWORD)Seek(0, end); }
    virtual DWORD GetLength() const;
    virtual void SetLength(DWORD dwNewLen);
    virtual DWORD GetPosition() const;
    virtual void Flush();
    virtual void Close();
    // Closes without throwing, whatever state the file is in.
    virtual void Abort();
    // One plain Read with the count converted to UINT; the transfer is not split into blocks.
    DWORD ReadHuge(void* lpBuf, DWORD dwCount) { return Read(lpBuf, (UINT)dwCount); }
    void WriteHuge(const void* lpBuf, DWORD dwCount) { Write(lpBuf, (UINT)dwCount); }

    static void Rename(LPCSTR pszOldName, LPCSTR pszNewName);
    static void Remove(LPCSTR pszFileName);

    // hFileNull when closed, else a small number of the open file.
    int m_hFile;

protected:
    FILE* m_fp;
    BOOL m_bCloseOnDelete;
    // A fixed array in spite of its prefix, so it holds a path of at most _MAX_PATH - 1 characters
    // and its terminator.
    char m_strFileName[_MAX_PATH];
};

class AFX_CLASS CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile();
    CStdioFile(LPCSTR pszFileName, UINT nOpenFlags);
    ~CStdioFile() override;
    // The next line with its "\n" (a CR LF ending reads as "\n"), at most
    // nMax - 1 characters; NULL at the end of the file.
    LPSTR ReadString(LPSTR lpsz, UINT nMax);
    void WriteString(LPCSTR lpsz);
    FILE* m_pStream;
};

// ---- points, sizes, rectangles ----------------------------------------------------------------
class CPoint;
class CRect;

class CSize : public SIZE {
public:
    CSize() { cx = cy = 0; }
    CSize(int x, int y) { cx = x; cy = y; }
    CSize(SIZE s) { cx = s.cx; cy = s.cy; }
    // Each half is taken as a signed 16-bit number: 0xFFFE0003 gives cx = 3 and cy = -2. Without
    // the SHORT cast cy would be 65534.
    CSize(DWORD dw) { cx = (SHORT)LOWORD(dw); cy = (SHORT)HIWORD(dw); }
    BOOL operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
    BOOL operator!=(SIZE s) const { return !(*this == s); }
    void operator+=(SIZE s) { cx += s.cx; cy += s.cy; }
    void operator-=(SIZE s) { cx -= s.cx; cy -= s.cy; }
    CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

// Adds no data and no virtual functions to POINT. CRect::TopLeft depends on this, since it treats
// part of a rectangle as a CPoint.
class CPoint : public POINT {
public:
    CPoint() { x = y = 0; }
    CPoint(int ix, int iy) { x = ix; y = iy; }
    CPoint(POINT p) { x = p.x; y = p.y; }
    CPoint(SIZE s) { x = s.cx; y = s.cy; }
    // A point packed in a message's lParam (signed 16-bit halves).
    CPoint(DWORD dw) { x = (SHORT)LOWORD(dw); y = (SHORT)HIWORD(dw); }
    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(POINT p) { x += p.x; y += p.y; }
    void Offset(SIZE s) { x += s.cx; y += s.cy; }
    BOOL operator==(POINT p) const { return x == p.x && y == p.y; }
    BOOL operator!=(POINT p) const { return !(*this == p); }
    void operator+=(SIZE s) { x += s.cx; y += s.cy; }
    void operator-=(SIZE s) { x -= s.cx; y -= s.cy; }
    void operator+=(POINT p) { x += p.x; y += p.y; }
    void operator-=(POINT p) { x -= p.x; y -= p.y; }
    CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
    // The distance between two points is a size: (10,10) - (4,7) gives CSize(6,3). Subtracting a
    // size from a point gives a point again.
    CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
};

class CRect : public RECT {
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& r) { left = r.left; top = r.top; right = r.right; bottom = r.bottom; }
    CRect(LPCRECT r) { left = r->left; top = r->top; right = r->right; bottom = r->bottom; }
    CRect(POINT p, SIZE s) { left = p.x; top = p.y; right = p.x + s.cx; bottom = p.y + s.cy; }
    CRect(POINT tl, POINT br) { left = tl.x; top = tl.y; right = br.x; bottom = br.y; }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(right - left, bottom - top); }
    // Views the first two fields of the rectangle as a point, which relies on RECT storing left,
    // top, right, bottom in that order with the same integer type as POINT. The answer is a
    // reference, so assigning to it moves the corner.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(this); }
    CPoint& BottomRight() { return *(reinterpret_cast<CPoint*>(this) + 1); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(this); }
    const CPoint& BottomRight() const { return *(reinterpret_cast<const CPoint*>(this) + 1); }
    // The division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // A rectangle with swapped edges counts as empty: (10,10,5,20) is empty until NormalizeRect
    // turns it into (5,10,10,20). IsRectNull is stricter and wants all four fields zero, so
    // (5,5,5,5) is empty but not null.
    BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
    BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    // The left and top edges belong to the rectangle, the right and bottom ones do not:
    // (0,0,10,10) contains (9,9) but not (10,10). Rectangles that share an edge therefore never
    // both claim a point.
    BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    void CopyRect(LPCRECT r) { *this = CRect(r); }
    BOOL EqualRect(LPCRECT r) const {
        return left == r->left && top == r->top && right == r->right && bottom == r->bottom;
    }
    // Moves each edge outward, so the width grows by twice x: (0,0,10,10) inflated by (2,3)
    // becomes (-2,-3,12,13), 14 wide and 16 high. Negative values shrink it and can push opposite
    // edges past each other.
    void InflateRect(int x, int y) { left -= x; top -= y; right += x; bottom += y; }
    void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
    void DeflateRect(int x, int y) { InflateRect(-x, -y); }
    void OffsetRect(int x, int y) { left += x; right += x; top += y; bottom += y; }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    void NormalizeRect() {
        if (left > right) { int t = left; left = right; right = t; }
        if (top > bottom) { int t = top; top = bottom; bottom = t; }
    }
    BOOL IntersectRect(LPCRECT a, LPCRECT b);
    BOOL UnionRect(LPCRECT a, LPCRECT b);
    BOOL SubtractRect(LPCRECT a, LPCRECT b);

    BOOL operator==(const RECT& r) const { return EqualRect(&r); }
    BOOL operator!=(const RECT& r) const { return !EqualRect(&r); }
    void operator+=(POINT p) { OffsetRect(p.x, p.y); }
    void operator-=(POINT p) { OffsetRect(-p.x, -p.y); }
    // Passes this rectangle both as a source and as the destination, so IntersectRect has to
    // finish reading its sources before it stores a result. The same holds for UnionRect in the
    // next operator.
    void operator&=(const RECT& r) { IntersectRect(this, &r); }
    void operator|=(const RECT& r) { UnionRect(this, &r); }
    CRect operator+(POINT p) const { CRect r(*this); r.OffsetRect(p.x, p.y); return r; }
    CRect operator-(POINT p) const { CRect r(*this); r.OffsetRect(-p.x, -p.y); return r; }
    CRect operator&(const RECT& o) const { CRect r; r.IntersectRect(this, &o); return r; }
    CRect operator|(const RECT& o) const { CRect r; r.UnionRect(this, &o); return r; }
};

// ---- lists -----------------------------------------------------------------------------------------
struct __POSITION {};
// A pointer to an empty struct, so that a position is a type of its own and cannot be mixed up
// with an ordinary pointer. Behind it is the address of a list node, and it is void once that node
// is removed.
typedef __POSITION* POSITION;

class AFX_CLASS CPtrList : public CObject {
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(int nBlockSize = 10);
    ~CPtrList() override;

    int GetCount() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    // The version for a changeable list answers a reference to the stored pointer, so an element
    // can be replaced through it. The list must not be empty.
    void*& GetHead();
    void* GetHead() const;
    void*& GetTail();
    void* GetTail() const;
    void* RemoveHead();
    void* RemoveTail();
    POSITION AddHead(void* p);
    POSITION AddTail(void* p);
    void RemoveAll();
    POSITION GetHeadPosition() const { return (POSITION)m_pNodeHead; }
    POSITION GetTailPosition() const { return (POSITION)m_pNodeTail; }
    // Answers the element at pos and moves pos to the following node, null after the last. To
    // remove an element during a walk, save pos before this call and pass the saved value to
    // RemoveAt.
    void*& GetNext(POSITION& pos);
    void* GetNext(POSITION& pos) const;
    void*& GetPrev(POSITION& pos);
    void* GetPrev(POSITION& pos) const;
    void*& GetAt(POSITION pos);
    void* GetAt(POSITION pos) const;
    void SetAt(POSITION pos, void* p);
    void RemoveAt(POSITION pos);
    POSITION InsertBefore(POSITION pos, void* p);
    POSITION InsertAfter(POSITION pos, void* p);
    POSITION Find(void* p, POSITION startAfter = nullptr) const;
    POSITION FindIndex(int nIndex) const;

protected:
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        void* data;
    };
    CNode* m_pNodeHead;
    CNode* m_pNodeTail;
    int m_nCount;
};

// A list of object pointers (the list never deletes its objects).
class AFX_CLASS CObList : public CObject {
    DECLARE_DYNAMIC(CObList)
public:
    explicit CObList(int nBlockSize = 10) : m_list(nBlockSize) {}
    ~CObList() override;

    int GetCount() const { return m_list.GetCount(); }
    BOOL IsEmpty() const { return m_list.IsEmpty(); }
    // Treats the stored void* as a CObject*. That holds because AddHead, AddTail and the insert
    // functions take a CObject*, so a pointer to a derived class is converted to its CObject part
    // before it is stored.
    CObject*& GetHead() { return reinterpret_cast<CObject*&>(m_list.GetHead()); }
    CObject* GetHead() const { return static_cast<CObject*>(m_list.GetHead()); }
    CObject*& GetTail() { return reinterpret_cast<CObject*&>(m_list.GetTail()); }
    CObject* GetTail() const { return static_cast<CObject*>(m_list.GetTail()); }
    CObject* RemoveHead() { return static_cast<CObject*>(m_list.RemoveHead()); }
    CObject* RemoveTail() { return static_cast<CObject*>(m_list.RemoveTail()); }
    POSITION AddHead(CObject* p) { return m_list.AddHead(p); }
    POSITION AddTail(CObject* p) { return m_list.AddTail(p); }
    void RemoveAll() { m_list.RemoveAll(); }
    POSITION GetHeadPosition() const { return m_list.GetHeadPosition(); }
    POSITION GetTailPosition() const { return m_list.GetTailPosition(); }
    CObject*& GetNext(POSITION& pos) { return reinterpret_cast<CObject*&>(m_list.GetNext(pos)); }
    CObject* GetNext(POSITION& pos) const { return static_cast<CObject*>(m_list.GetNext(pos)); }
    CObject*& GetPrev(POSITION& pos) { return reinterpret_cast<CObject*&>(m_list.GetPrev(pos)); }
    CObject* GetPrev(POSITION& pos) const { return static_cast<CObject*>(m_list.GetPrev(pos)); }
    CObject*& GetAt(POSITION pos) { return reinterpret_cast<CObject*&>(m_list.GetAt(pos)); }
    CObject* GetAt(POSITION pos) const { return static_cast<CObject*>(m_list.GetAt(pos)); }
    void SetAt(POSITION pos, CObject* p) { m_list.SetAt(pos, p); }
    void RemoveAt(POSITION pos) { m_list.RemoveAt(pos); }
    POSITION InsertBefore(POSITION pos, CObject* p) { return m_list.InsertBefore(pos, p); }
    POSITION InsertAfter(POSITION pos, CObject* p) { return m_list.InsertAfter(pos, p); }
    POSITION Find(CObject* p, POSITION startAfter = nullptr) const { return m_list.Find(p, startAfter); }
    POSITION FindIndex(int nIndex) const { return m_list.FindIndex(nIndex); }

private:
    // Held as a private member rather than as a base class, so the void* functions of CPtrList are
    // out of reach and only CObject pointers can enter the list.
    CPtrList m_list;
};
