/*
 * Builds a throwaway tree of real folders holding symbolic links to the disc's files, then edits
 * it by swapping or deleting links. Removing and rewriting go through one name lookup that throws
 * on a miss. The free functions at the end make hard links instead and work without a disc copy.
 */
#include "disc.h"

#include <algorithm>
#include <stdexcept>

#include "run.h"

namespace tkftest {

namespace {

void SymlinkTree(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(from)) {
        // The path relative to `from` is rebuilt under `to`, so A/B/X below `from` becomes B/X
        // below `to` when `from` is A.
        fs::path target = to / fs::relative(e.path(), from);
        if (e.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(e.path(), target);
    }
}

}  // namespace

DiscCopy::DiscCopy(const fs::path& root, const std::vector<std::string>& folders) : root_(root) {
    fs::create_directories(root_);
    if (folders.empty()) {
        SymlinkTree(DiscDir(), root_);
        return;
    }
    for (const std::string& f : folders) SymlinkTree(DiscDir() / f, root_ / f);
}

fs::path DiscCopy::Resolve(const std::string& rel) const {
    fs::path p = ResolveDos(root_, rel);
    // Throwing here stops a misspelled name from passing as a removal that did nothing.
    if (p.empty()) throw std::runtime_error("no " + rel + " in the disc copy");
    return p;
}

void DiscCopy::Remove(const std::string& rel) { fs::remove_all(Resolve(rel)); }

void DiscCopy::Truncate(const std::string& rel, size_t bytes) {
    fs::path p = Resolve(rel);
    std::string data = ReadFile(p);
    // The minimum keeps a short file from being padded: asking for 10 bytes of a 4-byte file
    // leaves 4.
    data.resize(std::min(bytes, data.size()));
    // The link must go first, or the write would follow it into the build's own file.
    fs::remove(p);
    WriteFile(p, data);
}

void DiscCopy::Replace(const std::string& rel, const std::string& bytes) {
    fs::path p = Resolve(rel);
    fs::remove(p);
    WriteFile(p, bytes);
}

void DiscCopy::Link(const fs::path& from, const std::string& rel) {
    fs::path p = root_ / rel;
    fs::create_directories(p.parent_path());
    // Creating a link fails on a taken name; removing a missing one is no error.
    fs::remove(p);
    fs::create_symlink(from, p);
}

void LinkFile(const fs::path& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    std::error_code ec;
    // With `ec` passed, a failed link does not throw but leads to the copy.
    fs::create_hard_link(from, to, ec);
    if (ec) fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

void LinkTree(const fs::path& from, const fs::path& to) {
    if (!fs::exists(from)) return;
    for (auto& e : fs::recursive_directory_iterator(from)) {
        fs::path rel = fs::relative(e.path(), from);
        if (e.is_directory())
            fs::create_directories(to / rel);
        else
            LinkFile(e.path(), to / rel);
    }
}

}  // namespace tkftest
