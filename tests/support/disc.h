// A copy of the generated data disc laid out in a test's folder, so a test
// can delete or truncate files without touching the build's tree. Files are
// linked, not copied; Truncate and Replace put a real file in a link's place
// first.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tkftest {

class DiscCopy {
public:
    // Lays out `folders` (paths under the disc's root, e.g. "TOSKFENK/META";
    // none: the whole disc) under `root`.
    DiscCopy(const std::filesystem::path& root, const std::vector<std::string>& folders = {});
    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path operator/(const std::string& rel) const { return root_ / rel; }

    // `rel` is a path below the root; the name is matched without regard to
    // case, as the DOS layer does.
    void Remove(const std::string& rel);
    void Truncate(const std::string& rel, size_t bytes);
    void Replace(const std::string& rel, const std::string& bytes);
    // Links a file of the build (a library, say) into the copy.
    void Link(const std::filesystem::path& from, const std::string& rel);

private:
    std::filesystem::path Resolve(const std::string& rel) const;
    std::filesystem::path root_;
};

// A file hard-linked (copied where a link cannot be made) to `to`, its
// folder made first: a program started from such a copy finds its own
// folder there, as it would not through a symbolic link.
void LinkFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Every file below `from` so linked below `to` (nothing when `from` is
// missing).
void LinkTree(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tkftest
