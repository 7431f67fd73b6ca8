// The grand tour's picture: the large scroll that its panel, its final
// screen and the top-ten dialog are painted on, in the META folder where
// the tour runs.
#include "pieces.h"

namespace {

using namespace dg;

void run(Tree& t, const Context&) { t.put_bmp(Root::Disc, kMeta + "/ART/MLSCROLL.BMP", large_scroll()); }

const RecipeAdder add({"grandtour", 40, {}, {}, run});

}  // namespace
