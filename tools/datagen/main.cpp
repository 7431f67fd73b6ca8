// tkf_datagen: writes the whole data tree (the data disc, the program
// directory's own files and the modules' resource art).
//
//   tkf_datagen --bin DIR --disc DIR --resart DIR --src DIR [--stamp FILE]
//   tkf_datagen --png IN.BMP OUT.PNG      (picture for the documentation)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "dg.h"

int main(int argc, char** argv) {
    std::string bin, disc, resart, src, stamp;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Consumes the following argument by advancing i. At the end of the line it returns an
        // empty string, so a required option without a value is caught by the empty check after
        // the loop, and an empty --stamp means no stamp.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--bin") bin = next();
        else if (a == "--disc") disc = next();
        else if (a == "--resart") resart = next();
        else if (a == "--src") src = next();
        else if (a == "--stamp") stamp = next();
        else if (a == "--png" && i + 2 < argc) {
            // This mode returns straight from the argument loop, so it needs none of the
            // directories. With fewer than two arguments after it, --png falls through to the
            // unknown argument branch.
            std::ifstream in(argv[i + 1], std::ios::binary);
            dg::Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            auto d = dg::read_bmp8(b);
            if (!d.ok || !dg::write_png(argv[i + 2], d.image)) {
                std::fprintf(stderr, "tkf_datagen: cannot convert %s\n", argv[i + 1]);
                return 1;
            }
            return 0;
        } else {
            std::fprintf(stderr, "tkf_datagen: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (bin.empty() || disc.empty() || resart.empty() || src.empty()) {
        std::fprintf(stderr, "usage: tkf_datagen --bin DIR --disc DIR --resart DIR --src DIR [--stamp FILE]\n");
        return 2;
    }
    auto t0 = std::chrono::steady_clock::now();
    try {
        dg::Tree tree(bin, disc, resart, src);
        auto& list = dg::recipes();
        // Sorts the shared list in place by order, then by name, so the order in which recipes
        // were added matters only between two that agree in both.
        std::stable_sort(list.begin(), list.end(), [](const dg::Recipe& a, const dg::Recipe& b) {
            return a.order != b.order ? a.order < b.order : std::strcmp(a.name, b.name) < 0;
        });
        // The context is gathered from all recipes before the first one runs, so even the earliest
        // sees the places and modules of the later ones.
        dg::Context ctx;
        for (auto& r : list) {
            for (auto& p : r.places) {
                bool seen = false;
                for (auto& q : ctx.places)
                    if (q.root == p.root && q.dir == p.dir) {
                        seen = true;
                        // A place is identified by root and dir. The first entry is kept, and a
                        // duplicate adds only this flag, which stays set once any recipe asks for
                        // it.
                        q.own_options_scroll = q.own_options_scroll || p.own_options_scroll;
                    }
                if (!seen) ctx.places.push_back(p);
            }
            for (auto& m : r.modules)
                if (std::find(ctx.modules.begin(), ctx.modules.end(), m) == ctx.modules.end()) ctx.modules.push_back(m);
        }
        // A throw from Tree::put or Tree::source ends the run here with exit code 1; files already
        // put stay on disk.
        for (auto& r : list) r.run(tree, ctx);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("tkf_datagen: %zu files, %zu bytes, %zu recipes in %.0f ms\n", tree.files(), tree.bytes(), list.size(), ms);
        // Reached only after each recipe has returned, so a failed run leaves an earlier stamp as
        // it was.
        if (!stamp.empty()) {
            std::ofstream s(stamp, std::ios::trunc);
            s << tree.files() << " files\n";
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tkf_datagen: %s\n", e.what());
        return 1;
    }
    return 0;
}
