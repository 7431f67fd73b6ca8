// The class library's core objects: run-time classes, exceptions, strings,
// files, rectangles and lists.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <unistd.h>

#include "classlib/afx.h"
#include "kernel/internal.h"

// ---- run-time classes ---------------------------------------------------------------
CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), 0xFFFF, nullptr, nullptr};

// Callers test the result for null and need no handler of their own for a failed construction: a
// class without a factory, a CException and std::bad_alloc all give nullptr. Other exception types
// still pass through.
CObject* CRuntimeClass::CreateObject() const {
    if (!m_pfnCreateObject) return nullptr;
    try {
        return m_pfnCreateObject();
    } catch (CException* e) {
        // The exception was thrown by pointer, so whoever stops it must release it through Delete.
        e->Delete();
        return nullptr;
    } catch (std::bad_alloc&) {
        return nullptr;
    }
}

// Follows m_pBaseClass upward starting with this class itself, so a class counts as derived from
// itself. Descriptors are compared by address, which means each class must have exactly one
// CRuntimeClass object.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    if (!pBaseClass) return FALSE;
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == pBaseClass) return TRUE;
    return FALSE;
}

CObject::CObject() = default;
CObject::~CObject() = default;
CRuntimeClass* CObject::GetRuntimeClass() const { return &CObject::classCObject; }
void CObject::Serialize(CArchive&) {}
void CObject::AssertValid() const {}
void CObject::Dump(CDumpContext&) const {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
    const CRuntimeClass* own = GetRuntimeClass();
    return own && own->IsDerivedFrom(pClass);
}

// 0xFFFF in m_wSchema marks a class that cannot be serialized; CObject's own descriptor carries
// it.
BOOL CObject::IsSerializable() const {
    const CRuntimeClass* own = GetRuntimeClass();
    return own && own->m_wSchema != 0xFFFF;
}

// ---- exceptions ----------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

CException::CException() = default;
CException::~CException() = default;
// Only for exceptions made with new, as the AfxThrow functions do. One that lives on the stack,
// such as the local in CFile's opening constructor, must not be passed here.
void CException::Delete() { delete this; }
CMemoryException::CMemoryException() = default;
CNotSupportedException::CNotSupportedException() = default;
CResourceException::CResourceException() = default;
CUserException::CUserException() = default;
CArchiveException::CArchiveException(int cause) : m_cause(cause) {}

// m_cause is the portable cause code, while m_lOsError keeps the raw number it came from.
CFileException::CFileException(int cause, LONG lOsError) : m_cause(cause), m_lOsError(lOsError) {}
CFileException::~CFileException() = default;

// Folds the platform's numeric error codes into the cause enumeration. Several codes may share one
// cause, for example 0x27 and 0x70 both give diskFull, so the original number can't be recovered
// from the cause and is stored beside it.
int CFileException::OsErrorToException(LONG e) {
    switch (e) {
        case 0: return none;
        case 2: return fileNotFound;
        case 3: return badPath;
        case 4: return tooManyOpenFiles;
        case 5: return accessDenied;
        case 6: return invalidFile;
        case 0x10: return removeCurrentDir;
        case 0x12: return directoryFull;
        case 0x19: return badSeek;
        case 0x1D: case 0x1E: case 0x1F: return hardIO;
        case 0x20: return sharingViolation;
        case 0x21: return lockViolation;
        case 0x26: return endOfFile;
        case 0x27: case 0x70: return diskFull;
        default: return generic;
    }
}

// The same folding for errno values. An existing file (EEXIST) and a directory opened as a file
// (EISDIR) both count as accessDenied, and EINVAL counts as badSeek, which matches the fallback
// that Seek uses.
int CFileException::ErrnoToException(int e) {
    switch (e) {
        case 0: return none;
        case ENOENT: return fileNotFound;
        case ENOTDIR: case ENAMETOOLONG: case ELOOP: return badPath;
        case EMFILE: case ENFILE: return tooManyOpenFiles;
        case EACCES: case EPERM: case EROFS: case EISDIR: case EEXIST: return accessDenied;
        case EBADF: return invalidFile;
        case ESPIPE: case EINVAL: return badSeek;
        case EIO: return hardIO;
        case ENOSPC: case EDQUOT: case EFBIG: return diskFull;
        default: return generic;
    }
}

void CFileException::ThrowOsError(LONG lOsError) { throw new CFileException(OsErrorToException(lOsError), lOsError); }
// Here m_lOsError receives an errno value, not a code from the OsErrorToException table, so a
// handler must know which thrower was used before it interprets the number.
void CFileException::ThrowErrno(int nErrno) { throw new CFileException(ErrnoToException(nErrno), nErrno); }

void AfxThrowMemoryException() { throw new CMemoryException; }
void AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AfxThrowResourceException() { throw new CResourceException; }
void AfxThrowUserException() { throw new CUserException; }
void AfxThrowFileException(int cause, LONG lOsError) { throw new CFileException(cause, lOsError); }
void AfxThrowArchiveException(int cause) { throw new CArchiveException(cause); }

// ---- strings ---------------------------------------------------------------------------
static char g_emptyString[1] = {0};

// A string without text points at the shared g_emptyString with capacity 0. That buffer is never
// freed and never takes text, which is why the methods below compare against it before they free
// or write.
CString::CString() : m_pchData(g_emptyString), m_nDataLength(0), m_nAllocLength(0) {}
// Delegating to the default constructor first gives AssignCopy valid members to work on, and lets
// the destructor run if the allocation throws. The text is copied, so the two strings share no
// buffer.
CString::CString(const CString& s) : CString() { AssignCopy(s.m_nDataLength, s.m_pchData); }
CString::CString(LPCSTR psz) : CString() {
    // A small integer may be passed where a pointer is expected, so strlen may run only after
    // IS_INTRESOURCE has ruled that out.
    if (psz && !IS_INTRESOURCE(psz)) {
        AssignCopy((int)std::strlen(psz), psz);
    } else if (psz) {
        // A resource number in place of the text: the classic form loads it
        // from the module's string table.
        LoadString(tkf::kernel::module_of_address(__builtin_return_address(0)), (UINT)(uintptr_t)psz);
    }
}
CString::CString(char ch, int nRepeat) : CString() {
    if (nRepeat > 0) {
        AllocBuffer(nRepeat);
        std::memset(m_pchData, ch, (size_t)nRepeat);
    }
}
// Copies exactly nLength bytes without looking for a terminator, so pch must have that many
// readable bytes. A null pointer or a length of zero or less leaves the string empty.
CString::CString(LPCSTR pch, int nLength) : CString() {
    if (pch && nLength > 0) AssignCopy(nLength, pch);
}
CString::~CString() { Release(); }

// Puts the string back into its empty state and can be called repeatedly, because the shared
// buffer is skipped by free.
void CString::Release() {
    if (m_pchData != g_emptyString) std::free(m_pchData);
    m_pchData = g_emptyString;
    m_nDataLength = 0;
    m_nAllocLength = 0;
}

void CString::Empty() { Release(); }

void CString::AllocBuffer(int nLen) {
    // Replaces the buffer with one of nLen characters (contents undefined).
    if (nLen <= 0) {
        Release();
        return;
    }
    // A buffer that is already large enough is reused, so capacity doesn't shrink when a shorter
    // text is assigned. FreeExtra or Release gives the memory back.
    if (nLen > m_nAllocLength) {
        char* p = static_cast<char*>(std::malloc((size_t)nLen + 1));
        // The throw comes before the old buffer is freed, so a failed allocation leaves the
        // previous text intact.
        if (!p) AfxThrowMemoryException();
        if (m_pchData != g_emptyString) std::free(m_pchData);
        m_pchData = p;
        m_nAllocLength = nLen;
    }
    // The length is set before the caller has filled the buffer; the caller must write all nLen
    // characters.
    m_nDataLength = nLen;
    m_pchData[nLen] = 0;
}

// Common path of the copying constructors and assignments. A length of zero or less empties the
// string without reading psz, which lets operator= pass a null pointer with length 0.
void CString::AssignCopy(int nLen, LPCSTR psz) {
    if (nLen <= 0) {
        Release();
        return;
    }
    // The source may lie inside our own buffer, as when a string \"abcd\" is assigned its own text
    // from offset 2 with nLen 2. Copying in place would have source and destination overlap in
    // memcpy, so the part is first copied into a separate string.
    if (psz >= m_pchData && psz <= m_pchData + m_nAllocLength) {
        // Assigning a part of ourselves.
        CString tmp(psz, nLen);
        // After the three swaps tmp owns the old buffer and frees it on leaving the block. All
        // three members must move together, or the length and capacity would no longer describe
        // the buffer.
        std::swap(m_pchData, tmp.m_pchData);
        std::swap(m_nDataLength, tmp.m_nDataLength);
        std::swap(m_nAllocLength, tmp.m_nAllocLength);
        return;
    }
    AllocBuffer(nLen);
    std::memcpy(m_pchData, psz, (size_t)nLen);
    m_pchData[nLen] = 0;
}

// Appends nLen bytes and writes the terminator itself, so psz need not be terminated at nLen.
void CString::ConcatInPlace(int nLen, LPCSTR psz) {
    if (nLen <= 0) return;
    int total = m_nDataLength + nLen;
    if (total > m_nAllocLength) {
        // Doubling keeps repeated single-character appends from reallocating each time. With
        // capacity 4 full and one character added, total is 5 and grow is max(5, 8) = 8, so the
        // next three appends need no allocation.
        int grow = std::max(total, m_nAllocLength * 2);
        char* p = static_cast<char*>(std::malloc((size_t)grow + 1));
        if (!p) AfxThrowMemoryException();
        std::memcpy(p, m_pchData, (size_t)m_nDataLength);
        std::memcpy(p + m_nDataLength, psz, (size_t)nLen);  // psz may lie in the old buffer
        // The old buffer may be freed only now, after both copies have read from it.
        if (m_pchData != g_emptyString) std::free(m_pchData);
        m_pchData = p;
        m_nAllocLength = grow;
    } else {
        // memmove rather than memcpy, since psz may point into this same buffer.
        std::memmove(m_pchData + m_nDataLength, psz, (size_t)nLen);
    }
    m_nDataLength = total;
    m_pchData[total] = 0;
}

// Self-assignment has nothing to copy and is skipped.
const CString& CString::operator=(const CString& s) {
    if (this != &s) AssignCopy(s.m_nDataLength, s.m_pchData);
    return *this;
}
const CString& CString::operator=(LPCSTR psz) {
    AssignCopy(psz ? (int)std::strlen(psz) : 0, psz);
    return *this;
}
const CString& CString::operator=(char ch) {
    AssignCopy(1, &ch);
    return *this;
}
const CString& CString::operator+=(const CString& s) {
    ConcatInPlace(s.m_nDataLength, s.m_pchData);
    return *this;
}
const CString& CString::operator+=(LPCSTR psz) {
    if (psz) ConcatInPlace((int)std::strlen(psz), psz);
    return *this;
}
// The character is appended by count, so a zero character also adds one to the length.
const CString& CString::operator+=(char ch) {
    ConcatInPlace(1, &ch);
    return *this;
}

// The operators below work alike: the left operand is copied into a local string, the right one
// appended, and neither operand changes.
CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, LPCSTR b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(LPCSTR a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, char b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(char a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

// strcasecmp needs a real string, so a null argument is replaced before the call.
int CString::CompareNoCase(LPCSTR psz) const { return strcasecmp(m_pchData, psz ? psz : ""); }

// Out-of-range arguments are clamped instead of rejected. For a string of length 5, Mid(3, 10)
// starts at 3 and gets a count of 5 - 3 = 2, and Mid(9, 1) gives an empty string.
CString CString::Mid(int nFirst, int nCount) const {
    if (nFirst < 0) nFirst = 0;
    if (nCount < 0) nCount = 0;
    if (nFirst > m_nDataLength) nFirst = m_nDataLength;
    // Comparing with the remaining length, not with nFirst + nCount, avoids an integer overflow
    // when the caller passes a very large count.
    if (nCount > m_nDataLength - nFirst) nCount = m_nDataLength - nFirst;
    return CString(m_pchData + nFirst, nCount);
}
// Asks for the full length and lets the clamping above cut it down to what follows nFirst.
CString CString::Mid(int nFirst) const { return Mid(nFirst, m_nDataLength); }
CString CString::Left(int nCount) const { return Mid(0, nCount); }
// Clamps the count first, so the start offset stays within the text: with length 5, Right(2)
// copies from offset 3 and Right(9) copies everything.
CString CString::Right(int nCount) const {
    if (nCount < 0) nCount = 0;
    if (nCount > m_nDataLength) nCount = m_nDataLength;
    return CString(m_pchData + m_nDataLength - nCount, nCount);
}
// The length of the leading run is measured by strspn and handed to Left. set goes straight to the
// C library and must not be null, unlike the argument of FindOneOf.
CString CString::SpanIncluding(LPCSTR set) const { return Left((int)std::strspn(m_pchData, set)); }
CString CString::SpanExcluding(LPCSTR set) const { return Left((int)std::strcspn(m_pchData, set)); }

void CString::MakeUpper() {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a signed char gives for bytes above 127.
    for (int i = 0; i < m_nDataLength; i++) m_pchData[i] = (char)std::toupper((unsigned char)m_pchData[i]);
}
void CString::MakeLower() {
    for (int i = 0; i < m_nDataLength; i++) m_pchData[i] = (char)std::tolower((unsigned char)m_pchData[i]);
}
void CString::MakeReverse() { std::reverse(m_pchData, m_pchData + m_nDataLength); }
void CString::TrimLeft() {
    int i = 0;
    while (i < m_nDataLength && std::isspace((unsigned char)m_pchData[i])) i++;
    // Mid returns an independent string, so assigning it back doesn't read from the buffer being
    // overwritten. Without leading white space, nothing is copied.
    if (i) *this = Mid(i);
}
// Shortens the text in place by moving the terminator; the capacity stays as it was.
void CString::TrimRight() {
    int n = m_nDataLength;
    while (n > 0 && std::isspace((unsigned char)m_pchData[n - 1])) n--;
    if (n != m_nDataLength) {
        m_nDataLength = n;
        if (m_pchData != g_emptyString) m_pchData[n] = 0;
    }
}

int CString::Find(char ch) const {
    const char* p = std::strchr(m_pchData, ch);
    // strchr also finds the terminator when ch is 0; the test on ch turns that into -1.
    return (p && ch) ? (int)(p - m_pchData) : -1;
}
int CString::Find(LPCSTR sub) const {
    const char* p = std::strstr(m_pchData, sub ? sub : "");
    return p ? (int)(p - m_pchData) : -1;
}
// Same rule as Find(char): the terminator is not a match, and -1 means not found.
int CString::ReverseFind(char ch) const {
    const char* p = std::strrchr(m_pchData, ch);
    return (p && ch) ? (int)(p - m_pchData) : -1;
}
// Returns the lowest index at which any one character of set occurs, not a match of set as a
// whole.
int CString::FindOneOf(LPCSTR set) const {
    const char* p = std::strpbrk(m_pchData, set ? set : "");
    return p ? (int)(p - m_pchData) : -1;
}

// Hands out a private, writable buffer with room for nMinBufLength characters plus a terminator,
// keeping the present text. m_nDataLength isn't adjusted to what the caller writes, so
// ReleaseBuffer must follow before other methods are used. Later growth of the string may free the
// returned pointer.
LPSTR CString::GetBuffer(int nMinBufLength) {
    if (nMinBufLength < 0) nMinBufLength = 0;
    // An empty string must get its own buffer even for a request of 0, otherwise the caller would
    // write into the storage shared by all empty strings.
    if (nMinBufLength > m_nAllocLength || m_pchData == g_emptyString) {
        int len = m_nDataLength;
        int alloc = std::max(nMinBufLength, len);
        if (alloc == 0) alloc = 1;  // the caller may always write the terminator
        char* p = static_cast<char*>(std::malloc((size_t)alloc + 1));
        if (!p) AfxThrowMemoryException();
        // One byte more than the length, to bring the terminator along.
        std::memcpy(p, m_pchData, (size_t)len + 1);
        if (m_pchData != g_emptyString) std::free(m_pchData);
        m_pchData = p;
        m_nAllocLength = alloc;
        m_pchData[alloc] = 0;
    }
    return m_pchData;
}

// Ends direct writing that GetBuffer began. A negative length means the text is measured up to its
// terminator; any other value is taken as the length, cut down to the capacity.
void CString::ReleaseBuffer(int nNewLength) {
    if (m_pchData == g_emptyString) return;
    // strnlen stops at the capacity, so a caller that filled the buffer without terminating it
    // doesn't cause a read past its end.
    if (nNewLength < 0) nNewLength = (int)strnlen(m_pchData, (size_t)m_nAllocLength);
    if (nNewLength > m_nAllocLength) nNewLength = m_nAllocLength;
    m_nDataLength = nNewLength;
    m_pchData[nNewLength] = 0;
}

LPSTR CString::GetBufferSetLength(int nNewLength) {
    // This call ensures a private buffer even for length 0, which makes the terminator write below
    // legal. Characters beyond the old text are undefined until the caller fills them.
    GetBuffer(nNewLength);
    if (nNewLength < 0) nNewLength = 0;
    m_nDataLength = nNewLength;
    m_pchData[nNewLength] = 0;
    return m_pchData;
}

void CString::FreeExtra() {
    if (m_nDataLength == 0) {
        Release();
        return;
    }
    if (m_nAllocLength > m_nDataLength) {
        // A string built from a pointer and a length has a capacity equal to its length. Swapping
        // with it leaves the spare memory to tmp, whose destructor frees it.
        CString tmp(m_pchData, m_nDataLength);
        std::swap(m_pchData, tmp.m_pchData);
        std::swap(m_nDataLength, tmp.m_nDataLength);
        std::swap(m_nAllocLength, tmp.m_nAllocLength);
    }
}

void CString::Format(LPCSTR fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    FormatV(fmt, ap);
    va_end(ap);
}

void CString::FormatV(LPCSTR fmt, va_list args) {
    va_list copy;
    // vsnprintf consumes its argument list, and the text is formatted twice: once to measure, once
    // to write. The measuring pass therefore gets a copy.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt ? fmt : "", copy);
    va_end(copy);
    // A negative result is a formatting error; it empties the string just as a zero-length result
    // does.
    if (n <= 0) {
        Release();
        return;
    }
    // Formatting goes into a separate string, because an argument may point at this string's own
    // text, which has to stay readable until the second pass is done.
    CString out;
    out.AllocBuffer(n);
    // n doesn't include the terminator, so the size passed is n + 1; AllocBuffer(n) reserved that
    // extra byte.
    std::vsnprintf(out.m_pchData, (size_t)n + 1, fmt, args);
    *this = out;
}

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID) {
    // String resources are at most 255 characters in the classic tables;
    // allow more in case a module has longer ones.
    char buf[1024];
    // The leading :: picks the global function, which the member of the same name would otherwise
    // hide. Text that doesn't fit buf is cut.
    int n = ::LoadString(hInstance, nID, buf, (int)sizeof(buf));
    if (n <= 0) {
        // A failed load leaves an empty string, not the previous text, so callers that ignore the
        // result don't show stale words.
        Release();
        return FALSE;
    }
    AssignCopy(n, buf);
    return TRUE;
}

// ---- files -------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CFile::CFile() : m_hFile(hFileNull), m_fp(nullptr), m_bCloseOnDelete(FALSE) { m_strFileName[0] = 0; }

// Wraps a descriptor the caller keeps. It is duplicated so that closing this object leaves the
// caller's descriptor open, though both share one file position. A negative descriptor gives an
// object without a stream, and nothing is thrown.
CFile::CFile(int hFile) : CFile() {
    if (hFile >= 0) {
        int fd = ::dup(hFile);
        m_fp = fd >= 0 ? ::fdopen(fd, "r+b") : nullptr;
        // fdopen refuses a mode the descriptor wasn't opened for, so a read-only descriptor fails
        // with \"r+b\" and is tried again for reading.
        if (!m_fp && fd >= 0) m_fp = ::fdopen(fd, "rb");
        if (m_fp) {
            m_hFile = ::fileno(m_fp);
            m_bCloseOnDelete = TRUE;  // our duplicate, not the caller's descriptor
        }
    }
}

// The throwing counterpart of Open. The local e only collects the cause; a new exception on the
// heap is thrown, since e ends with this scope.
CFile::CFile(LPCSTR pszFileName, UINT nOpenFlags) : CFile() {
    CFileException e;
    if (!Open(pszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError);
}

CFile::~CFile() {
    // Abort and not Close, because Close can throw and a destructor must not.
    if (m_fp && m_bCloseOnDelete) Abort();
}

// Reports failure through the return value and the optional pError, without throwing its own file
// exceptions. A file that is still open is dropped first, and an error in closing it is not
// reported.
BOOL CFile::Open(LPCSTR pszFileName, UINT nOpenFlags, CFileException* pError) {
    if (m_fp) Abort();
    if (pError) {
        pError->m_cause = CFileException::none;
        // -1 stands for no system error number, as in the badPath case below, which fails before
        // any system call.
        pError->m_lOsError = -1;
    }
    if (!pszFileName || !*pszFileName) {
        if (pError) pError->m_cause = CFileException::badPath;
        return FALSE;
    }
    UINT access = nOpenFlags & 3;
    bool create = (nOpenFlags & modeCreate) != 0;
    bool keep = (nOpenFlags & modeNoTruncate) != 0;
    const char* mode;
    // Picks the stdio mode. Reading without modeCreate gives \"rb\". modeCreate without
    // modeNoTruncate gives a \"w\" mode, which empties an existing file. The remaining
    // combinations use \"r+b\", which leaves the contents alone but needs the file to exist.
    if (access == modeRead && !create) {
        mode = "rb";
    } else if (create && !keep) {
        mode = access == modeReadWrite ? "w+b" : "wb";
    } else {
        mode = "r+b";
    }
    errno = 0;
    FILE* fp = tkf::dos::open_file(pszFileName, mode);
    // With modeCreate and modeNoTruncate together, \"r+b\" was tried first to keep existing
    // contents; a \"w\" mode comes second to create a file that isn't there.
    if (!fp && create && keep) {
        errno = 0;
        fp = tkf::dos::open_file(pszFileName, access == modeReadWrite ? "w+b" : "wb");
    }
    if (!fp) {
        // errno was cleared before opening, so 0 here means open_file failed without giving a
        // reason, and ENOENT is reported instead.
        int err = errno ? errno : ENOENT;
        if (pError) {
            pError->m_cause = CFileException::ErrnoToException(err);
            pError->m_lOsError = err;
        }
        return FALSE;
    }
    m_fp = fp;
    m_hFile = ::fileno(fp);
    m_bCloseOnDelete = TRUE;
    // lstrcpyn cuts a long name to the array and terminates it, so m_strFileName can be shorter
    // than the path that was opened.
    lstrcpyn(m_strFileName, pszFileName, (int)sizeof(m_strFileName));
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    if (!m_fp) AfxThrowFileException(CFileException::invalidFile);
    if (nCount == 0) return 0;
    size_t n = std::fread(lpBuf, 1, nCount, m_fp);
    // Fewer bytes than asked for is normal at the end of the file and is returned as a short
    // count; only a stream error throws.
    if (n < nCount && std::ferror(m_fp)) {
        std::clearerr(m_fp);
        CFileException::ThrowErrno(errno ? errno : EIO);
    }
    return (UINT)n;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
    if (!m_fp) AfxThrowFileException(CFileException::invalidFile);
    if (nCount == 0) return;
    size_t n = std::fwrite(lpBuf, 1, nCount, m_fp);
    if (n < nCount) {
        // errno is saved first, because later library calls may change it.
        int err = errno;
        std::clearerr(m_fp);
        // An errno of 0 would map to the cause none, so a short write without a reason is reported
        // as diskFull. Output is buffered, so a full disk may show up only in Flush, Seek or
        // Close.
        if (err == 0 || err == ENOSPC) AfxThrowFileException(CFileException::diskFull, err);
        CFileException::ThrowErrno(err);
    }
}

LONG CFile::Seek(LONG lOff, UINT nFrom) {
    if (!m_fp) AfxThrowFileException(CFileException::invalidFile);
    // An nFrom that is neither current nor end counts from the beginning.
    int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
    if (std::fseek(m_fp, lOff, whence) != 0) CFileException::ThrowErrno(errno ? errno : EINVAL);
    return (LONG)std::ftell(m_fp);
}

DWORD CFile::GetPosition() const {
    if (!m_fp) AfxThrowFileException(CFileException::invalidFile);
    long pos = std::ftell(m_fp);
    if (pos < 0) CFileException::ThrowErrno(errno);
    return (DWORD)pos;
}

// Finds the size by seeking to the end and back. It moves the stream for a moment although the
// method is const, and the seek also writes out buffered data, so bytes just written are counted.
DWORD CFile::GetLength() const {
    if (!m_fp) AfxThrowFileException(CFileException::invalidFile);
    long pos = std::ftell(m_fp);
    if (std::fseek(m_fp, 0, SEEK_END) != 0) CFileException::ThrowErrno(errno);
    long len = std::ftell(m_fp);
    std::fseek(m_fp, pos, SEEK_SET);
    return (DWORD)len;
}

void CFile::SetLength(DWORD dwNewLen) {
    if (!m_fp) AfxThrowFileException(CFileException::invalidFile);
    // Buffered bytes must reach the file before it is cut; written afterwards, they could extend
    // it again.
    std::fflush(m_fp);
    if (::ftruncate(::fileno(m_fp), (off_t)dwNewLen) != 0) CFileException::ThrowErrno(errno);
}

// Does nothing on a closed file, unlike Read, Write and Seek, which throw invalidFile.
void CFile::Flush() {
    if (m_fp && std::fflush(m_fp) != 0) CFileException::ThrowErrno(errno);
}

void CFile::Close() {
    if (!m_fp) return;
    FILE* fp = m_fp;
    // The members are cleared before the stream is closed. If closing fails and throws, the object
    // already counts as closed and the destructor won't close the same stream again.
    m_fp = nullptr;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    errno = 0;
    if (tkf::dos::close_file(fp) != 0) CFileException::ThrowErrno(errno ? errno : EIO);
}

// Same steps as Close, but the result is ignored, so this can be used in the destructor and before
// reopening.
void CFile::Abort() {
    if (!m_fp) return;
    FILE* fp = m_fp;
    m_fp = nullptr;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    tkf::dos::close_file(fp);
}

void CFile::Rename(LPCSTR pszOldName, LPCSTR pszNewName) {
    if (tkf_rename(pszOldName, pszNewName) != 0) CFileException::ThrowErrno(errno ? errno : ENOENT);
}

void CFile::Remove(LPCSTR pszFileName) {
    if (tkf_remove(pszFileName) != 0) CFileException::ThrowErrno(errno ? errno : ENOENT);
}

CStdioFile::CStdioFile() : m_pStream(nullptr) {}
// The base constructor has opened the file or thrown, so m_fp is valid here and m_pStream only
// mirrors it.
CStdioFile::CStdioFile(LPCSTR pszFileName, UINT nOpenFlags) : CFile(pszFileName, nOpenFlags) { m_pStream = m_fp; }
CStdioFile::~CStdioFile() = default;

// Reads at most nMax - 1 characters and keeps the line feed. nullptr means end of file, no open
// stream or an unusable buffer; a read error throws.
LPSTR CStdioFile::ReadString(LPSTR lpsz, UINT nMax) {
    if (!m_fp || !lpsz || nMax == 0) return nullptr;
    // Open may have replaced m_fp since construction, so the mirror is refreshed on each read.
    m_pStream = m_fp;
    if (!std::fgets(lpsz, (int)nMax, m_fp)) {
        if (std::ferror(m_fp)) {
            std::clearerr(m_fp);
            CFileException::ThrowErrno(errno ? errno : EIO);
        }
        return nullptr;
    }
    // Text files written on the classic platform end their lines in CR LF.
    size_t n = std::strlen(lpsz);
    // Shortens the ending by one character: \"AB\\r\\n\" has n = 4, index 2 becomes the line feed
    // and index 3 the terminator, leaving \"AB\\n\".
    if (n >= 2 && lpsz[n - 2] == '\r' && lpsz[n - 1] == '\n') {
        lpsz[n - 2] = '\n';
        lpsz[n - 1] = 0;
    }
    return lpsz;
}

void CStdioFile::WriteString(LPCSTR lpsz) {
    // No line ending is added; the caller includes it in the text.
    if (lpsz) Write(lpsz, (UINT)std::strlen(lpsz));
}

// ---- rectangles ----------------------------------------------------------------------------
BOOL CRect::IntersectRect(LPCRECT a, LPCRECT b) {
    // The result is built in a local, so a or b may point to this rectangle. (0,0,10,10) and
    // (5,5,20,20) give (5,5,10,10), while rectangles that only touch at an edge give zero width or
    // height and count as empty.
    CRect r(std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
            std::min(a->bottom, b->bottom));
    if (r.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    *this = r;
    return TRUE;
}

BOOL CRect::UnionRect(LPCRECT a, LPCRECT b) {
    // Both inputs are copied first, since either may be this rectangle. An empty one is left out
    // altogether; otherwise an empty (0,0,0,0) would stretch (5,5,10,10) to the origin.
    CRect ra(a), rb(b);
    if (ra.IsRectEmpty()) {
        *this = rb;
    } else if (rb.IsRectEmpty()) {
        *this = ra;
    } else {
        *this = CRect(std::min(ra.left, rb.left), std::min(ra.top, rb.top), std::max(ra.right, rb.right),
                      std::max(ra.bottom, rb.bottom));
    }
    if (IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    return TRUE;
}

BOOL CRect::SubtractRect(LPCRECT a, LPCRECT b) {
    // The classic rule: the result is a's rectangle minus b only when b
    // covers a whole side of it; otherwise a unchanged.
    CRect ra(a), rb(b), x;
    *this = ra;
    if (ra.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    // Without an overlap nothing is removed, and the copy of a made above is the result.
    if (!x.IntersectRect(&ra, &rb)) return TRUE;
    // The overlap spans the full width, so a strip can be cut from the top or bottom. With a =
    // (0,0,10,10) and b = (0,0,10,4), top becomes 4 and (0,4,10,10) remains. A strip through the
    // middle touches neither edge and changes nothing.
    if (x.left == ra.left && x.right == ra.right) {
        if (x.top == ra.top) top = x.bottom;
        else if (x.bottom == ra.bottom) bottom = x.top;
    } else if (x.top == ra.top && x.bottom == ra.bottom) {
        if (x.left == ra.left) left = x.right;
        else if (x.right == ra.right) right = x.left;
    }
    // If b covers a completely, the first branch sets top to a's bottom, and the empty result is
    // normalized to zeros here.
    if (IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    return TRUE;
}

// ---- lists -----------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_DYNAMIC(CObList, CObject)

CPtrList::CPtrList(int) : m_pNodeHead(nullptr), m_pNodeTail(nullptr), m_nCount(0) {}
// Frees the nodes only. The stored pointers belong to the caller, who must release what they point
// to.
CPtrList::~CPtrList() { RemoveAll(); }
CObList::~CObList() = default;

// Returns a reference into the node so the caller can replace the stored pointer. The list must
// not be empty; the const form below returns nullptr in that case.
void*& CPtrList::GetHead() { return m_pNodeHead->data; }
void* CPtrList::GetHead() const { return m_pNodeHead ? m_pNodeHead->data : nullptr; }
void*& CPtrList::GetTail() { return m_pNodeTail->data; }
void* CPtrList::GetTail() const { return m_pNodeTail ? m_pNodeTail->data : nullptr; }

POSITION CPtrList::AddHead(void* p) { return InsertBefore(GetHeadPosition(), p); }
POSITION CPtrList::AddTail(void* p) { return InsertAfter(GetTailPosition(), p); }

// The pointer is read before RemoveAt deletes the node. On an empty list the result is nullptr,
// which can't be told apart from a stored null pointer.
void* CPtrList::RemoveHead() {
    if (!m_pNodeHead) return nullptr;
    void* d = m_pNodeHead->data;
    RemoveAt((POSITION)m_pNodeHead);
    return d;
}

void* CPtrList::RemoveTail() {
    if (!m_pNodeTail) return nullptr;
    void* d = m_pNodeTail->data;
    RemoveAt((POSITION)m_pNodeTail);
    return d;
}

void CPtrList::RemoveAll() {
    CNode* n = m_pNodeHead;
    while (n) {
        // The link has to be read before the node is deleted.
        CNode* next = n->pNext;
        delete n;
        n = next;
    }
    m_pNodeHead = m_pNodeTail = nullptr;
    m_nCount = 0;
}

// Returns the element at pos and moves pos on to the next node, or to null after the last one. pos
// must not be null on entry. To remove the returned element, keep a copy of pos from before the
// call.
void*& CPtrList::GetNext(POSITION& pos) {
    CNode* n = (CNode*)pos;
    pos = (POSITION)n->pNext;
    return n->data;
}
void* CPtrList::GetNext(POSITION& pos) const {
    CNode* n = (CNode*)pos;
    pos = (POSITION)n->pNext;
    return n->data;
}
void*& CPtrList::GetPrev(POSITION& pos) {
    CNode* n = (CNode*)pos;
    pos = (POSITION)n->pPrev;
    return n->data;
}
void* CPtrList::GetPrev(POSITION& pos) const {
    CNode* n = (CNode*)pos;
    pos = (POSITION)n->pPrev;
    return n->data;
}
void*& CPtrList::GetAt(POSITION pos) { return ((CNode*)pos)->data; }
void* CPtrList::GetAt(POSITION pos) const { return ((CNode*)pos)->data; }
void CPtrList::SetAt(POSITION pos, void* p) { ((CNode*)pos)->data = p; }

// Unlinks the node, moving the head or tail pointer where there is no neighbour. Afterwards pos
// and references to its data are invalid; other positions stay usable.
void CPtrList::RemoveAt(POSITION pos) {
    CNode* n = (CNode*)pos;
    if (!n) return;
    if (n->pPrev) n->pPrev->pNext = n->pNext;
    else m_pNodeHead = n->pNext;
    if (n->pNext) n->pNext->pPrev = n->pPrev;
    else m_pNodeTail = n->pPrev;
    delete n;
    m_nCount--;
}

POSITION CPtrList::InsertBefore(POSITION pos, void* p) {
    CNode* at = (CNode*)pos;
    // The initializer order is next, previous, data. For a null position the links are set again
    // below.
    CNode* n = new CNode{at, at ? at->pPrev : m_pNodeTail, p};
    if (!at) {
        // Empty list (or a null position): the node becomes head and tail.
        n->pPrev = nullptr;
        n->pNext = m_pNodeHead;
        if (m_pNodeHead) m_pNodeHead->pPrev = n;
        else m_pNodeTail = n;
        m_pNodeHead = n;
    } else {
        // The old neighbour is reached through at->pPrev, so it must be relinked before that
        // pointer is overwritten.
        if (at->pPrev) at->pPrev->pNext = n;
        else m_pNodeHead = n;
        at->pPrev = n;
    }
    m_nCount++;
    return (POSITION)n;
}

POSITION CPtrList::InsertAfter(POSITION pos, void* p) {
    CNode* at = (CNode*)pos;
    // A null position appends at the tail, which also handles the first element of an empty list.
    if (!at) {
        CNode* n = new CNode{nullptr, m_pNodeTail, p};
        if (m_pNodeTail) m_pNodeTail->pNext = n;
        else m_pNodeHead = n;
        m_pNodeTail = n;
        m_nCount++;
        return (POSITION)n;
    }
    CNode* n = new CNode{at->pNext, at, p};
    // The old successor is updated while at->pNext still leads to it.
    if (at->pNext) at->pNext->pPrev = n;
    else m_pNodeTail = n;
    at->pNext = n;
    m_nCount++;
    return (POSITION)n;
}

// Compares the stored pointers, not what they point to. Passing the last hit as startAfter finds
// the next duplicate, because the search begins behind that node.
POSITION CPtrList::Find(void* p, POSITION startAfter) const {
    CNode* n = startAfter ? ((CNode*)startAfter)->pNext : m_pNodeHead;
    for (; n; n = n->pNext)
        if (n->data == p) return (POSITION)n;
    return nullptr;
}

POSITION CPtrList::FindIndex(int nIndex) const {
    // The check against m_nCount keeps the walk below from running off the list. The cost grows
    // with the index: index 2 takes two steps from the head.
    if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
    CNode* n = m_pNodeHead;
    while (nIndex-- > 0) n = n->pNext;
    return (POSITION)n;
}
