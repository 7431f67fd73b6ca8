// The class library's core objects: run-time classes, strings, files and
// exceptions, lists and rectangles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "classlib.h"
#include "classlib_test_util.h"
#include "kernel/internal.h"

namespace {

// ---- run-time classes ------------------------------------------------------------------
class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
public:
    int sides = 0;
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CSquare : public CShape {
    DECLARE_DYNCREATE(CSquare)
public:
    // CreateObject builds the object without arguments, so the class needs this default
    // constructor. The 4 it stores shows later that the constructor really ran.
    CSquare() { sides = 4; }
};
IMPLEMENT_DYNCREATE(CSquare, CShape)

// A class without run-time information of its own reports its base's.
class CPlainSquare : public CSquare {};

TEST(RuntimeClass, KindsNamesAndCreation) {
    CSquare sq;
    EXPECT_TRUE(sq.IsKindOf(RUNTIME_CLASS(CSquare)));
    EXPECT_TRUE(sq.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(sq.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(sq.IsKindOf(RUNTIME_CLASS(CFile)));
    EXPECT_STREQ(sq.GetRuntimeClass()->m_lpszClassName, "CSquare");
    EXPECT_EQ(RUNTIME_CLASS(CSquare)->m_pBaseClass, RUNTIME_CLASS(CShape));

    // The object comes from the heap as a CObject pointer and belongs to the caller, hence the
    // delete below.
    CObject* made = RUNTIME_CLASS(CSquare)->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CSquare)));
    EXPECT_EQ(static_cast<CSquare*>(made)->sides, 4);
    delete made;
    // Only classes with dynamic creation can be made.
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);

    // Without the macros CPlainSquare overrides nothing, so the virtual GetRuntimeClass it
    // inherits answers with CSquare's record.
    CPlainSquare p;
    EXPECT_EQ(p.GetRuntimeClass(), RUNTIME_CLASS(CSquare));
    // The platform's classes are the same records in every module.
    CWnd w;
    EXPECT_TRUE(w.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
}

// ---- strings --------------------------------------------------------------------------------
TEST(CStringTest, Operations) {
    CString s("Tosk");
    s += " 'n' ";
    s += CString("Fenk");
    EXPECT_STREQ(s, "Tosk 'n' Fenk");
    // 4 characters, then 5 with both spaces, then 4 make 13. Indexes start at 0, so the first
    // quote is at 5 and the F at 9.
    EXPECT_EQ(s.GetLength(), 13);
    EXPECT_STREQ(s.Left(4), "Tosk");
    EXPECT_STREQ(s.Right(4), "Fenk");
    EXPECT_STREQ(s.Mid(5, 3), "'n'");
    // Out-of-range arguments are clamped, never read past the end.
    EXPECT_STREQ(s.Mid(20), "");
    EXPECT_STREQ(s.Left(99), "Tosk 'n' Fenk");
    // A negative start becomes 0 while the count stays 2, which gives the first two characters.
    EXPECT_STREQ(s.Mid(-3, 2), "To");
    EXPECT_EQ(s.Find('n'), 6);
    EXPECT_EQ(s.Find("Fenk"), 9);
    EXPECT_EQ(s.ReverseFind('k'), 12);
    EXPECT_EQ(s.Find('z'), -1);
    EXPECT_EQ(CString("abc").CompareNoCase("ABC"), 0);
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_TRUE(s == "Tosk 'n' Fenk");

    // Assigning a part of itself.
    s = s.Mid(5);
    EXPECT_STREQ(s, "'n' Fenk");
    // The source pointer lies in the string's own buffer, so the append must still read the old 8
    // characters correctly while the string grows to 16.
    s += (LPCSTR)s;
    EXPECT_STREQ(s, "'n' Fenk'n' Fenk");

    CString b;
    // GetBuffer hands out raw space that is written behind the string's back. ReleaseBuffer must
    // follow before other use: without an argument it takes the length from the terminator, here
    // 6, and with 3 it cuts the text there.
    char* p = b.GetBuffer(10);
    std::strcpy(p, "buffer");
    b.ReleaseBuffer();
    EXPECT_EQ(b.GetLength(), 6);
    b.GetBuffer(20);
    b.ReleaseBuffer(3);
    EXPECT_STREQ(b, "buf");

    CString f;
    f.Format("%s=%d", "Volume", 7);
    EXPECT_STREQ(f, "Volume=7");
    f.MakeUpper();
    EXPECT_STREQ(f, "VOLUME=7");
    CString e;
    EXPECT_TRUE(e.IsEmpty());
    EXPECT_STREQ(e + "x" + 'y', "xy");
}

TEST(CStringTest, LoadsFromTheCallingModule) {
    CString s;
    EXPECT_TRUE(s.LoadString(1));
    EXPECT_STREQ(s, "Hello from the module");
    // A failed load also empties the string, so the text of the earlier successful load doesn't
    // linger.
    EXPECT_FALSE(s.LoadString(999));
    EXPECT_TRUE(s.IsEmpty());
}

// ---- files and exceptions -----------------------------------------------------------------------
struct ScratchDrive {
    std::filesystem::path path;
    ScratchDrive() {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/tkf_classlib_XXXXXX";
        path = ::mkdtemp(tmpl);
        ::setenv("TKF_DRIVES", ("C=" + path.string()).c_str(), 1);
        // Has to follow the change of the variable, so that paths on C: resolve below the new
        // directory.
        tkf::dos::reset();
    }
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do. The variable keeps its value, so a test that uses C: needs a ScratchDrive of its
    // own.
    ~ScratchDrive() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

TEST(CFileTest, WriteReadSeekThroughDosPaths) {
    ScratchDrive d;
    std::filesystem::create_directories(d.path / "Data");
    {
        CFile f;
        CFileException e;
        // The directory was made as "Data" and is found as "DATA": lookup ignores case, while a
        // new file keeps the spelling given here.
        ASSERT_TRUE(f.Open("C:\\DATA\\Save.Bin", CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &e));
        f.Write("0123456789", 10);
        EXPECT_EQ(f.GetPosition(), 10u);
        f.Close();
    }
    EXPECT_TRUE(std::filesystem::exists(d.path / "Data" / "Save.Bin"));
    CFile f("c:\\data\\save.bin", CFile::modeRead | CFile::shareDenyWrite);
    EXPECT_EQ(f.GetLength(), 10u);
    EXPECT_EQ(f.Seek(4, CFile::begin), 4);
    // Zero-filled, so the three bytes read at offsets 4 to 6 end in a terminator and compare as a
    // string.
    char buf[8] = {};
    EXPECT_EQ(f.Read(buf, 3), 3u);
    EXPECT_STREQ(buf, "456");
    // Two bytes before the end of 10 is position 8, which leaves 2 bytes for the read that asks
    // for 8.
    EXPECT_EQ(f.Seek(-2, CFile::end), 8);
    EXPECT_EQ(f.Read(buf, 8), 2u);  // a short read at the end is no error
    EXPECT_EQ(f.GetLength(), 10u);  // and the length leaves the position alone
    EXPECT_EQ(f.Read(buf, 8), 0u);
}

TEST(CFileTest, MissingFileReportsItsCause) {
    ScratchDrive d;
    CFile f;
    CFileException e;
    // Open reports failure through its result and the exception object passed in; the constructor
    // used below has no result and throws instead.
    EXPECT_FALSE(f.Open("C:\\NOWHERE.BMP", CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);

    int cause = -1;
    TRY {
        CFile g("C:\\NOWHERE.BMP", CFile::modeRead);
    }
    CATCH(CFileException, fe) {
        // Copied out because fe can be used only inside the CATCH block.
        cause = fe->m_cause;
    }
    END_CATCH
    EXPECT_EQ(cause, CFileException::fileNotFound);

    // Reading a closed file throws too.
    bool thrown = false;
    TRY {
        char b;
        f.Read(&b, 1);
    }
    CATCH(CFileException, fe) {
        thrown = fe->m_cause == CFileException::invalidFile;
    }
    END_CATCH
    EXPECT_TRUE(thrown);
}

TEST(Exceptions, RethrownExceptionSurvivesItsInnerCatch) {
    int cause = 0;
    TRY {
        TRY {
            AfxThrowFileException(CFileException::diskFull);
        }
        CATCH(CFileException, e) {
            // Passes the caught exception itself on, so leaving the inner block must not destroy
            // it: the outer handler still reads its cause.
            THROW_LAST();
        }
        END_CATCH
    }
    CATCH(CException, e) {
        // The handler catches the base class, so the kind is checked before the cast.
        ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
        cause = static_cast<CFileException*>(e)->m_cause;
    }
    END_CATCH
    EXPECT_EQ(cause, CFileException::diskFull);
    EXPECT_EQ(CFileException::OsErrorToException(2), CFileException::fileNotFound);
    EXPECT_EQ(CFileException::OsErrorToException(5), CFileException::accessDenied);
}

TEST(CDocumentTest, FailedOpenShowsTheStandardReport) {
    ScratchDrive d;
    struct CPlainDoc : CDocument {} doc;
    // Cleared first, so that a prompt left by an earlier test can't satisfy the searches below.
    g_lastPrompt.clear();
    EXPECT_FALSE(doc.OnOpenDocument("C:\\ART\\MISSING.BMP"));
    EXPECT_NE(g_lastPrompt.find("C:\\ART\\MISSING.BMP"), std::string::npos) << g_lastPrompt;
    EXPECT_NE(g_lastPrompt.find("could not be found"), std::string::npos) << g_lastPrompt;
    // Only names are set here, no file is needed; the title becomes the last part of the path.
    doc.SetPathName("C:\\ART\\SSCROLL.BMP");
    EXPECT_STREQ(doc.GetTitle(), "SSCROLL.BMP");
    EXPECT_STREQ(doc.GetPathName(), "C:\\ART\\SSCROLL.BMP");
    doc.SetModifiedFlag();
    EXPECT_TRUE(doc.IsModified());
}

// ---- lists and rectangles ---------------------------------------------------------------------------
TEST(CPtrListTest, InsertFindRemove) {
    // The list stores only the addresses, so these variables must outlive their use in it.
    int a = 1, b = 2, c = 3, d = 4;
    CPtrList l;
    l.AddTail(&b);
    l.AddHead(&a);
    POSITION pc = l.AddTail(&d);
    l.InsertBefore(pc, &c);
    ASSERT_EQ(l.GetCount(), 4);
    std::string order;
    // GetNext returns the element at p and moves p on; after the tail p is null and the loop ends.
    for (POSITION p = l.GetHeadPosition(); p;) order += std::to_string(*(int*)l.GetNext(p));
    EXPECT_EQ(order, "1234");
    l.RemoveAt(l.Find(&b));
    // With b gone the order is a, c, d, so c has moved up to index 1.
    EXPECT_EQ(l.FindIndex(1), l.Find(&c));
    EXPECT_EQ(*(int*)l.RemoveHead(), 1);
    EXPECT_EQ(*(int*)l.RemoveTail(), 4);
    EXPECT_EQ(l.GetCount(), 1);
    l.RemoveAll();
    EXPECT_TRUE(l.IsEmpty());
    EXPECT_EQ(l.RemoveHead(), nullptr);
}

TEST(CRectTest, SetOperations) {
    // The rows cover a real overlap, rectangles that only share the edge x = 10, and an empty
    // rectangle. A shared edge is no overlap and yields all zeros; a union ignores the empty side,
    // so its corner at 0, 0 doesn't stretch the result.
    struct Case {
        CRect a, b;
        CRect inter, uni;
        bool overlaps;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}, true},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}, false},
        {{0, 0, 0, 0}, {2, 2, 4, 4}, {0, 0, 0, 0}, {2, 2, 4, 4}, false},
    };
    for (const Case& k : cases) {
        CRect i, u;
        EXPECT_EQ(i.IntersectRect(&k.a, &k.b) != 0, k.overlaps);
        EXPECT_TRUE(i == k.inter);
        u.UnionRect(&k.a, &k.b);
        EXPECT_TRUE(u == k.uni);
    }
    CRect r(10, 20, 50, 60);
    EXPECT_EQ(r.Width(), 40);
    EXPECT_EQ(r.CenterPoint().x, 30);
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    // The right edge is exclusive: x = 50 is outside, although the left edge x = 10 is inside.
    EXPECT_FALSE(r.PtInRect(CPoint(50, 20)));
    // The low word holds x and the high word y, each as a signed 16-bit value. Without sign
    // extension -5 would come back as 65531.
    CPoint packed((DWORD)MAKELONG(-5, 7));
    EXPECT_EQ(packed.x, -5);
    EXPECT_EQ(packed.y, 7);
}

}  // namespace
