// The word search game's built-in word data: the fifty categories, their
// word slots of 20 bytes and the order the word list shows them in.
#include "wordgrid.h"

#include <array>

namespace ws {

namespace {

// A slot from a literal: up to 20 characters, NUL-padded (a word of 20 has
// no NUL at all).
template <size_t N>
constexpr WordSlot W(const char (&s)[N]) {
    // N counts the literal's closing NUL, so N - 1 is the number of characters: "ZEBRA" has N = 6
    // and five characters. The test runs at compile time for each literal length, so a word of 21
    // characters stops the build, while one of exactly 20 passes and fills the slot to its last
    // byte. Code that reads a slot must therefore stop at kSlotBytes as well as at a NUL.
    static_assert(N - 1 <= kSlotBytes, "a word slot holds at most 20 characters");
    // The braces zero the whole slot. The loop below writes just the word's own characters, so
    // this is where the padding comes from, and Before relies on it: it compares bytes beyond the
    // end of the shorter word and needs zeros there. A slot left without an initialiser could also
    // not be built at compile time under the older constexpr rules.
    WordSlot slot{};
    // The bound leaves out the literal's closing NUL: for "FIN", N is 4 and i runs from 0 to 2.
    // For a word of 20 characters this matters, because copying the NUL too would write to c[20],
    // one past the end. An empty literal has N = 1, so the loop does not run and the slot comes
    // out equal to kEmpty.
    for (size_t i = 0; i + 1 < N; ++i) slot.c[i] = s[i];
    return slot;
}
// The filler for a category with fewer words than the grid has slots. A zero first byte is what
// marks a slot as unused, and Before looks at that byte alone. Fillers stand at the end of their
// row: the Books of the Bible have 21 words and four fillers, the Birds 17 words and eight, which
// makes 25 in both.
constexpr WordSlot kEmpty{};

}  // namespace

// The position in this list is the category number, and kSlots uses the same numbers: 0 is "Parts
// of an Airplane", whose row starts with WING, and 49 is "Artists". Nothing checks that the two
// tables agree, so a category that is added, moved or removed must change in both at the same
// place. Too few names would still compile and leave null pointers at the end, and BuildGrid in
// ws.cpp appends the chosen name to a std::string, which needs a real string.
const char* const kCategoryNames[kCategories] = {
    "Parts of an Airplane", "Animals", "Baseball Terms", "Books of the Bible", "Birds", "Body Parts", "Breads",
    "Desserts", "Parts of a Castle", "Religious Leaders", "Clothing", "Units of Currency", "Computer Terms",
    "Diseases and Disorders", "Drinks", "Elements", "Fabrics", "Movie-Making Terms", "Fruit", "Furniture", "Gems",
    "Herbs and Spices", "Legal Terms", "Mathematical Terms", "Military Ranks", "Musical Instruments", "Pastas",
    "Parts of a House", "Sailing Terms", "Shapes", "Shells", "Sports and Games", "Tools", "Vehicles",
    "Units of Measure", "Cities of the U.S.", "World Capitals", "U.S. Presidents", "Trees", "Flowers",
    "Things on a Dinner Table", "Parts of a Car", "Cheeses", "Rivers of the World", "Sports Teams", "Movie Titles",
    "Rock Groups", "Heavenly Bodies", "Astronauts & Cosmonauts", "Artists",
};

// A word's position in its row is the word number that Slot and DisplayRow take. The words need
// not be sorted here, since MakeDisplayOrder works out their rows from this table at compile time,
// which is also why it is constexpr. A row with too many entries stops the build, but one with too
// few compiles and ends in zeroed slots, which count as empty. The same word may stand in several
// categories, as DIAMOND does in Baseball Terms, Gems and Shapes, because rows are compared only
// within themselves.
constexpr WordSlot kSlots[kCategories][kWordsPerGrid] = {
    // Parts of an Airplane
    {W("WING"), W("RUDDER"), W("FUSELAGE"), W("COCKPIT"), W("AILERON"), W("FLAP"), W("ELEVATOR"), W("PROPELLER"),
     W("ENGINE"), W("TAIL"), W("NOSE CONE"), W("CABIN"), W("GALLEY"), W("SLAT"), W("SPOILER"), W("STRUT"),
     W("WHEEL"), W("FIN"), W("THROTTLE"), W("YOKE"), W("PYLON"), W("HATCH"), W("TURBINE"), W("WINGTIP"), W("SEAT")},
    // Animals
    {W("ZEBRA"), W("TIGER"), W("LION"), W("ELEPHANT"), W("GIRAFFE"), W("BEAVER"), W("OTTER"), W("MOOSE"),
     W("BADGER"), W("RACCOON"), W("WALRUS"), W("HIPPO"), W("MONKEY"), W("CAMEL"), W("DONKEY"), W("LLAMA"),
     W("RABBIT"), W("SQUIRREL"), W("WOLF"), W("FOX"), W("BISON"), W("PANDA"), W("KOALA"), W("LEOPARD"), W("JACKAL")},
    // Baseball Terms
    {W("PITCHER"), W("CATCHER"), W("INNING"), W("STRIKE"), W("BUNT"), W("DUGOUT"), W("HOME RUN"), W("SHORTSTOP"),
     W("BULLPEN"), W("OUTFIELD"), W("UMPIRE"), W("MOUND"), W("WALK"), W("DOUBLE"), W("TRIPLE"), W("SINGLE"),
     W("FOUL"), W("BATTER"), W("GLOVE"), W("BALK"), W("STEAL"), W("SLIDE"), W("DIAMOND"), W("PLATE"), W("FLY BALL")},
    // Books of the Bible: 21 words
    {W("GENESIS"), W("EXODUS"), W("NUMBERS"), W("JOSHUA"), W("JUDGES"), W("RUTH"), W("SAMUEL"), W("KINGS"),
     W("EZRA"), W("ESTHER"), W("JOB"), W("PSALMS"), W("PROVERBS"), W("ISAIAH"), W("DANIEL"), W("JONAH"),
     W("MICAH"), W("MATTHEW"), W("MARK"), W("LUKE"), W("ACTS"), kEmpty, kEmpty, kEmpty, kEmpty},
    // Birds: 17 words
    {W("ROBIN"), W("SPARROW"), W("EAGLE"), W("HAWK"), W("OWL"), W("HERON"), W("PELICAN"), W("PARROT"), W("FINCH"),
     W("WREN"), W("CROW"), W("RAVEN"), W("SWAN"), W("STORK"), W("FALCON"), W("PUFFIN"), W("THRUSH"), kEmpty, kEmpty,
     kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty},
    // Body Parts
    {W("ELBOW"), W("KNEE"), W("SHOULDER"), W("ANKLE"), W("WRIST"), W("THUMB"), W("FINGER"), W("HEART"), W("LIVER"),
     W("LUNG"), W("STOMACH"), W("SPINE"), W("SKULL"), W("CHIN"), W("NOSE"), W("EAR"), W("EYEBROW"), W("HIP"),
     W("HEEL"), W("TOE"), W("NECK"), W("KIDNEY"), W("TONGUE"), W("THROAT"), W("FOREHEAD")},
    // Breads
    {W("RYE"), W("BAGEL"), W("BAGUETTE"), W("COB"), W("PITA"), W("BRIOCHE"), W("FOCACCIA"), W("SCONE"),
     W("MUFFIN"), W("PRETZEL"), W("DAMPER"), W("TORTILLA"), W("NAAN"), W("CIABATTA"), W("BISCUIT"), W("ROLL"),
     W("BUN"), W("RUSK"), W("CHALLAH"), W("MATZO"), W("WAFFLE"), W("CRUMPET"), W("TOAST"), W("BAP"),
     W("LOAF")},
    // Desserts
    {W("PIE"), W("CAKE"), W("PUDDING"), W("MOUSSE"), W("SORBET"), W("TART"), W("ECLAIR"), W("BROWNIE"), W("COOKIE"),
     W("FUDGE"), W("SUNDAE"), W("CUSTARD"), W("TRIFLE"), W("CRUMBLE"), W("COBBLER"), W("ICE"), W("STRUDEL"),
     W("JELLY"), W("SHERBET"), W("PARFAIT"), W("FLAN"), W("TORTE"), W("GELATO"), W("DONUT"), W("TIRAMISU")},
    // Parts of a Castle
    {W("MOAT"), W("KEEP"), W("TOWER"), W("GATE"), W("TURRET"), W("RAMPART"), W("DUNGEON"), W("GATEHOUSE"),
     W("BAILEY"), W("PARAPET"), W("MERLON"), W("HALL"), W("CHAPEL"), W("YARD"), W("MOTTE"),
     W("WALL"), W("SLIT"), W("BASTION"), W("CREST"), W("SPIRE"), W("STABLE"), W("ARMORY"), W("BARBICAN"),
     W("BUTTRESS"), W("CELLAR")},
    // Religious Leaders
    {W("PRIEST"), W("BISHOP"), W("RABBI"), W("IMAM"), W("POPE"), W("CARDINAL"), W("ABBOT"), W("MONK"), W("NUN"),
     W("PASTOR"), W("VICAR"), W("DEACON"), W("ELDER"), W("LAMA"), W("GURU"), W("MINISTER"), W("CHAPLAIN"),
     W("PREACHER"), W("PRELATE"), W("CANON"), W("PRIOR"), W("ABBESS"), W("CURATE"), W("RECTOR"), W("PATRIARCH")},
    // Clothing
    {W("SHIRT"), W("TROUSERS"), W("JACKET"), W("SWEATER"), W("SCARF"), W("GLOVES"), W("SOCKS"), W("COAT"),
     W("SKIRT"), W("DRESS"), W("BLOUSE"), W("VEST"), W("TIE"), W("HAT"), W("CAP"), W("BOOTS"), W("SANDALS"),
     W("APRON"), W("CLOAK"), W("PONCHO"), W("TUNIC"), W("SHORTS"), W("PAJAMAS"), W("OVERALLS"), W("MITTENS")},
    // Units of Currency
    {W("DOLLAR"), W("POUND"), W("EURO"), W("YEN"), W("PESO"), W("RUPEE"), W("FRANC"), W("MARK"), W("LIRA"),
     W("KRONA"), W("RAND"), W("YUAN"), W("RUBLE"), W("DINAR"), W("SHEKEL"), W("BAHT"), W("WON"), W("REAL"),
     W("ZLOTY"), W("FORINT"), W("DRACHMA"), W("GUILDER"), W("ESCUDO"), W("PESETA"), W("KRONE")},
    // Computer Terms
    {W("MOUSE"), W("KEYBOARD"), W("MONITOR"), W("MEMORY"), W("DISK"), W("FILE"), W("FOLDER"), W("BYTE"),
     W("PIXEL"), W("CURSOR"), W("MODEM"), W("PRINTER"), W("SOFTWARE"), W("PROGRAM"), W("WINDOW"), W("MENU"),
     W("ICON"), W("BOOT"), W("CHIP"), W("VIRUS"), W("BUG"), W("DRIVER"), W("NETWORK"), W("SCANNER"), W("DATA")},
    // Diseases and Disorders
    {W("MEASLES"), W("MUMPS"), W("FLU"), W("ASTHMA"), W("GOUT"), W("RICKETS"), W("SCURVY"), W("MALARIA"),
     W("CHOLERA"), W("ANEMIA"), W("GOITER"), W("COLD"), W("COLIC"), W("CROUP"), W("HIVES"), W("ECZEMA"),
     W("CORN"), W("MIGRAINE"), W("PLAGUE"), W("RABIES"), W("SHINGLES"), W("TETANUS"), W("TYPHOID"),
     W("JAUNDICE"), W("POLIO")},
    // Drinks
    {W("WATER"), W("MILK"), W("JUICE"), W("COFFEE"), W("TEA"), W("COCOA"), W("LEMONADE"), W("CIDER"), W("SODA"),
     W("PUNCH"), W("ROOT BEER"), W("GINGER ALE"), W("COLA"), W("SHAKE"), W("SMOOTHIE"), W("ESPRESSO"), W("LATTE"),
     W("NECTAR"), W("TONIC"), W("SELTZER"), W("EGGNOG"), W("BROTH"), W("CHAI"), W("MOCHA"), W("KEFIR")},
    // Elements
    {W("HYDROGEN"), W("HELIUM"), W("LITHIUM"), W("CARBON"), W("OXYGEN"), W("NITROGEN"), W("NEON"), W("SODIUM"),
     W("SILICON"), W("SULFUR"), W("CALCIUM"), W("IRON"), W("COPPER"), W("ZINC"), W("SILVER"), W("GOLD"),
     W("MERCURY"), W("LEAD"), W("TIN"), W("URANIUM"), W("ARGON"), W("IODINE"), W("COBALT"), W("NICKEL"), W("RADON")},
    // Fabrics
    {W("COTTON"), W("WOOL"), W("SILK"), W("LINEN"), W("DENIM"), W("VELVET"), W("SATIN"), W("TWEED"), W("NYLON"),
     W("POLYESTER"), W("CORDUROY"), W("FLANNEL"), W("CHIFFON"), W("LACE"), W("SUEDE"), W("FELT"), W("BURLAP"),
     W("CANVAS"), W("GINGHAM"), W("TAFFETA"), W("MUSLIN"), W("CALICO"), W("CASHMERE"), W("SERGE"), W("TULLE")},
    // Movie-Making Terms
    {W("DIRECTOR"), W("ACTOR"), W("CAMERA"), W("SCRIPT"), W("SCENE"), W("TAKE"), W("CUT"), W("ZOOM"), W("PAN"),
     W("DOLLY"), W("CLOSE UP"), W("STUNT"), W("PRODUCER"), W("EDITOR"), W("SOUNDTRACK"), W("SET"), W("PROP"),
     W("CREW"), W("GRIP"), W("MAKEUP"), W("LIGHTING"), W("FADE"), W("CAST"), W("REEL"), W("PREMIERE")},
    // Fruit
    {W("APPLE"), W("BANANA"), W("CHERRY"), W("GRAPE"), W("LEMON"), W("LIME"), W("MANGO"), W("ORANGE"), W("PEACH"),
     W("PEAR"), W("PLUM"), W("KIWI"), W("MELON"), W("PAPAYA"), W("APRICOT"), W("FIG"), W("DATE"), W("GUAVA"),
     W("QUINCE"), W("BERRY"), W("COCONUT"), W("PINEAPPLE"), W("TANGERINE"), W("NECTARINE"), W("LYCHEE")},
    // Furniture
    {W("CHAIR"), W("TABLE"), W("SOFA"), W("BED"), W("DESK"), W("STOOL"), W("BENCH"), W("DRESSER"), W("CABINET"),
     W("BOOKCASE"), W("WARDROBE"), W("COUCH"), W("OTTOMAN"), W("FUTON"), W("CRADLE"), W("CRIB"), W("HUTCH"),
     W("ARMCHAIR"), W("ROCKER"), W("CHEST"), W("BUREAU"), W("DIVAN"), W("SETTEE"), W("SHELF"), W("VANITY")},
    // Gems
    {W("DIAMOND"), W("RUBY"), W("EMERALD"), W("SAPPHIRE"), W("OPAL"), W("PEARL"), W("TOPAZ"), W("GARNET"),
     W("AMETHYST"), W("JADE"), W("ONYX"), W("AMBER"), W("TURQUOISE"), W("AGATE"), W("JASPER"), W("PERIDOT"),
     W("CITRINE"), W("ZIRCON"), W("QUARTZ"), W("BERYL"), W("CORAL"), W("SPINEL"), W("JET"), W("MOONSTONE"),
     W("OBSIDIAN")},
    // Herbs and Spices
    {W("BASIL"), W("THYME"), W("SAGE"), W("PARSLEY"), W("OREGANO"), W("MINT"), W("DILL"), W("ROSEMARY"), W("CLOVE"),
     W("NUTMEG"), W("CINNAMON"), W("GINGER"), W("PEPPER"), W("PAPRIKA"), W("CUMIN"), W("SAFFRON"), W("MACE"),
     W("TARRAGON"), W("CHIVES"), W("FENNEL"), W("ANISE"), W("CURRY"), W("TURMERIC"), W("MUSTARD"), W("VANILLA")},
    // Legal Terms
    {W("JUDGE"), W("JURY"), W("VERDICT"), W("APPEAL"), W("WITNESS"), W("LAWYER"), W("COURT"), W("TRIAL"),
     W("LIEN"), W("BAIL"), W("PAROLE"), W("PLEA"), W("MOTION"), W("LAWSUIT"), W("STATUTE"), W("CONTRACT"),
     W("SUIT"), W("LAW"), W("FINE"), W("EVIDENCE"), W("WARRANT"), W("DEED"), W("OATH"),
     W("SUMMONS"), W("ESTATE")},
    // Mathematical Terms
    {W("SUM"), W("PRODUCT"), W("FACTOR"), W("FRACTION"), W("DECIMAL"), W("ANGLE"), W("RADIUS"), W("MEAN"),
     W("AREA"), W("VOLUME"), W("INTEGER"), W("PRIME"), W("RATIO"), W("MATRIX"), W("VECTOR"), W("ALGEBRA"),
     W("PI"), W("SINE"), W("COSINE"), W("TANGENT"), W("DIVISOR"), W("MODE"), W("MEDIAN"), W("AVERAGE"),
     W("ROOT")},
    // Military Ranks
    {W("PRIVATE"), W("MAJOR"), W("CAPTAIN"), W("COLONEL"), W("GENERAL"), W("ADMIRAL"), W("ENSIGN"), W("MARSHAL"),
     W("CADET"), W("SEAMAN"), W("AIRMAN"), W("MARINE"), W("VICE-ADMIRAL"), W("REAR-ADMIRAL"), W("CHIEF"), W("MATE"),
     W("AIDE"), W("SCOUT"), W("GUNNER"), W("RECRUIT"), W("TROOPER"), W("BOSUN"), W("LANCER"), W("PILOT"),
     W("YEOMAN")},
    // Musical Instruments
    {W("PIANO"), W("VIOLIN"), W("CELLO"), W("FLUTE"), W("CLARINET"), W("OBOE"), W("BASSOON"), W("TRUMPET"),
     W("TROMBONE"), W("TUBA"), W("HARP"), W("GUITAR"), W("BANJO"), W("DRUM"), W("CYMBAL"), W("ORGAN"), W("VIOLA"),
     W("PICCOLO"), W("SITAR"), W("BAGPIPE"), W("FIFE"), W("GONG"), W("XYLOPHONE"), W("LUTE"),
     W("MANDOLIN")},
    // Pastas
    {W("PICI"), W("LASAGNE"), W("PENNE"), W("RIGATONI"), W("FUSILLI"), W("MACARONI"), W("LASAGNA"),
     W("RAVIOLI"), W("PENNONI"), W("ORZO"), W("FARFALLE"), W("ZITI"), W("GNOCCHI"), W("ROTELLE"),
     W("UDON"), W("ROTINI"), W("RAMEN"), W("FIDEO"), W("TROFIE"), W("DITALINI"), W("GEMELLI"),
     W("ANELLI"), W("NOODLE"), W("SOBA"), W("CONCHE")},
    // Parts of a House
    {W("ROOF"), W("ATTIC"), W("CHIMNEY"), W("PORCH"), W("KITCHEN"), W("BEDROOM"), W("BASEMENT"), W("GARAGE"),
     W("HALLWAY"), W("STAIRS"), W("WINDOW"), W("DOOR"), W("FLOOR"), W("CEILING"), W("PANTRY"), W("CLOSET"),
     W("GUTTER"), W("DECK"), W("PATIO"), W("FOYER"), W("DEN"), W("PARLOR"), W("BATHROOM"), W("FIREPLACE"),
     W("BALCONY")},
    // Sailing Terms
    {W("MAST"), W("BOOM"), W("KEEL"), W("HULL"), W("BOW"), W("STERN"), W("PORT"), W("STARBOARD"), W("RUDDER"),
     W("TILLER"), W("JIB"), W("MAINSAIL"), W("ANCHOR"), W("TACK"), W("JIBE"), W("GALLEY"), W("DECK"), W("CABIN"),
     W("HALYARD"), W("SHEET"), W("CLEAT"), W("BUOY"), W("LEEWARD"), W("WINDWARD"), W("AHOY")},
    // Shapes
    {W("CIRCLE"), W("SQUARE"), W("TRIANGLE"), W("OVAL"), W("RECTANGLE"), W("PENTAGON"), W("HEXAGON"), W("OCTAGON"),
     W("RHOMBUS"), W("CUBE"), W("SPHERE"), W("CONE"), W("CYLINDER"), W("PYRAMID"), W("PRISM"), W("STAR"),
     W("HEART"), W("CRESCENT"), W("DIAMOND"), W("ELLIPSE"), W("ARC"), W("TRAPEZOID"), W("SPIRAL"), W("RING"),
     W("CROSS")},
    // Shells
    {W("CONCH"), W("CLAM"), W("OYSTER"), W("MUSSEL"), W("SCALLOP"), W("COWRIE"), W("WHELK"), W("LIMPET"),
     W("NAUTILUS"), W("ABALONE"), W("PERIWINKLE"), W("COCKLE"), W("SNAIL"), W("AUGER"), W("TUSK"), W("HELMET"),
     W("MUREX"), W("OLIVE"), W("TRITON"), W("TOP"), W("CONE"), W("TURBAN"), W("ARK"), W("JINGLE"), W("SLIPPER")},
    // Sports and Games
    {W("SOCCER"), W("TENNIS"), W("GOLF"), W("HOCKEY"), W("RUGBY"), W("CRICKET"), W("BOXING"), W("FENCING"),
     W("CHESS"), W("GO"), W("BOWLING"), W("ARCHERY"), W("POLO"), W("DARTS"), W("SKIING"), W("ROWING"),
     W("JUDO KATA"), W("POOL"), W("CROQUET"), W("JUDO"), W("KARATE"), W("LACROSSE"), W("SQUASH"),
     W("DOMINOES"), W("BINGO")},
    // Tools
    {W("HAMMER"), W("SAW"), W("DRILL"), W("WRENCH"), W("PLIERS"), W("CHISEL"), W("FILE"), W("RASP"), W("LEVEL"),
     W("SHOVEL"), W("RAKE"), W("HOE"), W("AXE"), W("MALLET"), W("CLAMP"), W("VISE"), W("TROWEL"), W("LADDER"),
     W("SANDER"), W("AWL"), W("SCREWDRIVER"), W("CROWBAR"), W("PICK"), W("SHEARS"), W("PLANE")},
    // Vehicles
    {W("CAR"), W("TRUCK"), W("BUS"), W("TRAIN"), W("BICYCLE"), W("MOTORCYCLE"), W("TRACTOR"), W("WAGON"), W("TAXI"),
     W("VAN"), W("TRAM"), W("SCOOTER"), W("SLED"), W("CANOE"), W("YACHT"), W("FERRY"), W("HELICOPTER"),
     W("AIRPLANE"), W("ROCKET"), W("BLIMP"), W("CARRIAGE"), W("JEEP"), W("LIMOUSINE"), W("AMBULANCE"), W("TANK")},
    // Units of Measure
    {W("INCH"), W("FOOT"), W("YARD"), W("MILE"), W("METER"), W("LITER"), W("GRAM"), W("OUNCE"), W("POUND"), W("TON"),
     W("PINT"), W("QUART"), W("GALLON"), W("ACRE"), W("HECTARE"), W("FATHOM"), W("FURLONG"), W("LEAGUE"),
     W("CUBIT"), W("KNOT"), W("DEGREE"), W("SECOND"), W("MINUTE"), W("HOUR"), W("BUSHEL")},
    // Cities of the U.S.
    {W("BOSTON"), W("CHICAGO"), W("DENVER"), W("DALLAS"), W("HOUSTON"), W("SEATTLE"), W("MIAMI"), W("ATLANTA"),
     W("PHOENIX"), W("DETROIT"), W("PORTLAND"), W("MEMPHIS"), W("NEW YORK"), W("MESA"), W("TAMPA"),
     W("TULSA"), W("OMAHA"), W("RENO"), W("WACO"), W("BUTTE"), W("PROVO"), W("BUFFALO"), W("AUSTIN"),
     W("ERIE"), W("TUCSON")},
    // World Capitals
    {W("PARIS"), W("LONDON"), W("ROME"), W("MADRID"), W("BERLIN"), W("VIENNA"), W("OSLO"), W("CAIRO"), W("TOKYO"),
     W("OTTAWA"), W("LIMA"), W("DUBLIN"), W("ATHENS"), W("LISBON"), W("PRAGUE"), W("WARSAW"), W("MOSCOW"),
     W("NAIROBI"), W("HAVANA"), W("DOHA"), W("BERN"), W("KIEV"), W("RIGA"), W("BRUSSELS"),
     W("SANTIAGO")},
    // U.S. Presidents
    {W("BUSH"), W("ADAMS"), W("FORD"), W("MADISON"), W("MONROE"), W("JACKSON"), W("OBAMA"),
     W("HARRISON"), W("TYLER"), W("POLK"), W("TAYLOR"), W("TRUMAN"), W("PIERCE"), W("BUCHANAN"), W("LINCOLN"),
     W("JOHNSON"), W("GRANT"), W("HAYES"), W("CARTER"), W("ARTHUR"), W("CLEVELAND"), W("MCKINLEY"),
     W("NIXON"), W("TAFT"), W("WILSON")},
    // Trees
    {W("OAK"), W("MAPLE"), W("BIRCH"), W("PINE"), W("SPRUCE"), W("FIR"), W("CEDAR"), W("ELM"), W("ASH"), W("WILLOW"),
     W("POPLAR"), W("ASPEN"), W("BEECH"), W("CHESTNUT"), W("HICKORY"), W("WALNUT"), W("REDWOOD"), W("SEQUOIA"),
     W("CYPRESS"), W("HEMLOCK"), W("LARCH"), W("MAGNOLIA"), W("SYCAMORE"), W("YEW"), W("BAOBAB")},
    // Flowers
    {W("ROSE"), W("TULIP"), W("DAISY"), W("LILY"), W("ORCHID"), W("IRIS"), W("VIOLET"), W("PANSY"), W("POPPY"),
     W("SUNFLOWER"), W("DAFFODIL"), W("LILAC"), W("PEONY"), W("ASTER"), W("DAHLIA"), W("MARIGOLD"), W("ZINNIA"),
     W("CARNATION"), W("PETUNIA"), W("BEGONIA"), W("CROCUS"), W("LOTUS"), W("JASMINE"), W("GARDENIA"),
     W("HYACINTH")},
    // Things on a Dinner Table
    {W("PLATE"), W("FORK"), W("KNIFE"), W("SPOON"), W("NAPKIN"), W("GLASS"), W("CUP"), W("SAUCER"), W("BOWL"),
     W("TUREEN"), W("PLATTER"), W("CANDLE"), W("SALT"), W("PEPPER"), W("BUTTER"), W("BREAD"), W("PITCHER"),
     W("VASE"), W("TRAY"), W("LADLE"), W("CARAFE"), W("GOBLET"), W("TRIVET"), W("MUG"),
     W("JUG")},
    // Parts of a Car
    {W("ENGINE"), W("WHEEL"), W("TIRE"), W("BRAKE"), W("CLUTCH"), W("HOOD"), W("TRUNK"), W("BUMPER"), W("FENDER"),
     W("RADIATOR"), W("MUFFLER"), W("AXLE"), W("BATTERY"), W("PISTON"), W("HORN"), W("MIRROR"), W("DOOR"),
     W("SEAT"), W("GAUGE"), W("JACK"), W("GEARBOX"), W("FAN BELT"), W("GAS CAP"), W("ODOMETER"),
     W("LAMP")},
    // Cheeses
    {W("CHEDDAR"), W("BRIE"), W("GOUDA"), W("EDAM"), W("FETA"), W("SWISS"), W("PARMESAN"), W("BRICK"),
     W("RICOTTA"), W("STILTON"), W("TILSIT"), W("GRUYERE"), W("COLBY"), W("MUENSTER"), W("CABRALES"),
     W("ROQUEFORT"), W("ASIAGO"), W("HAVARTI"), W("CURD"), W("QUARK"), W("EMMENTAL"), W("PECORINO"),
     W("CHESHIRE"), W("PANEER"), W("JACK")},
    // Rivers of the World
    {W("NILE"), W("AMAZON"), W("YANGTZE"), W("MISSISSIPPI"), W("DANUBE"), W("RHINE"), W("VOLGA"), W("GANGES"),
     W("THAMES"), W("SEINE"), W("CONGO"), W("NIGER"), W("TIGRIS"), W("EUPHRATES"), W("ZAMBEZI"), W("MEKONG"),
     W("INDUS"), W("ORINOCO"), W("YUKON"), W("HUDSON"), W("OHIO"), W("COLORADO"), W("TAGUS"), W("LOIRE"),
     W("JORDAN")},
    // Sports Teams
    {W("BEARS"), W("LIONS"), W("TIGERS"), W("EAGLES"), W("HAWKS"), W("SHARKS"), W("PIRATES"), W("GIANTS"),
     W("RANGERS"), W("ROYALS"), W("KINGS"), W("JETS"), W("RAMS"), W("COLTS"), W("BRAVES"), W("CARDINALS"),
     W("DOLPHINS"), W("PANTHERS"), W("RAVENS"), W("BRUINS"), W("ORIOLES"), W("MARINERS"), W("WIZARDS"),
     W("FLYERS"), W("COMETS")},
    // Movie Titles
    {W("UP"), W("CARS"), W("VERTIGO"), W("PSYCHO"), W("JAWS"), W("ROCKY"), W("FANTASIA"),
     W("BAMBI"), W("DUMBO"), W("PINOCCHIO"), W("GHOST"), W("BIG"), W("ALIEN"), W("GANDHI"), W("PATTON"),
     W("SHANE"), W("GIANT"), W("REBECCA"), W("LAURA"), W("GASLIGHT"), W("HUGO"), W("HEAT"),
     W("TOP HAT"), W("KING KONG"), W("BEN HUR")},
    // Rock Groups
    {W("RED KITE"), W("IRON TIDE"), W("OWLS"), W("STONES"), W("BLUE JAY"), W("DRIFT"), W("FOXES"), W("MUSTANG"),
     W("THUNDER"), W("STAR"), W("ECHO"), W("NEON MOON"), W("BLACK CAT"), W("GRANITE"), W("SKYLARK"), W("VELVET"),
     W("KEYS"), W("LANTERN"), W("RUST"), W("GOLD RUSH"), W("WOLFPACK"), W("SUNDOWN"), W("RIPTIDE"), W("HEATWAVE"),
     W("BOXCAR")},
    // Heavenly Bodies
    {W("SUN"), W("MOON"), W("MERCURY"), W("VENUS"), W("EARTH"), W("MARS"), W("JUPITER"), W("SATURN"), W("URANUS"),
     W("NEPTUNE"), W("PLUTO"), W("COMET"), W("ASTEROID"), W("METEOR"), W("NEBULA"), W("GALAXY"), W("QUASAR"),
     W("PULSAR"), W("SIRIUS"), W("VEGA"), W("POLARIS"), W("TITAN"), W("EUROPA"), W("CERES"), W("RIGEL")},
    // Astronauts & Cosmonauts
    {W("GAGARIN"), W("SWIGERT"), W("ALDRIN"), W("GLENN"), W("SHEPARD"), W("TITOVA"), W("LEONOV"),
     W("COLLINS"), W("RIDE"), W("GRISSOM"), W("LOVELL"), W("CONRAD"), W("BEAN"), W("CERNAN"), W("YOUNG"),
     W("TITOV"), W("KOMAROV"), W("ENGLE"), W("SCHIRRA"), W("COOPER"), W("WHITE"), W("BORMAN"), W("MITCHELL"),
     W("SCOTT"), W("IRWIN")},
    // Artists
    {W("HALS"), W("MONET"), W("RENOIR"), W("DEGAS"), W("CEZANNE"), W("MATISSE"), W("PICASSO"), W("DALI"),
     W("GOYA"), W("TITIAN"), W("RAPHAEL"), W("VERMEER"), W("BOSCH"), W("TURNER"), W("WHISTLER"), W("HOMER"),
     W("GAUGUIN"), W("MANET"), W("SEURAT"), W("KLIMT"), W("MUNCH"), W("RUBENS"), W("GIOTTO"), W("ERNST"),
     W("DURER")},
};

namespace {

// The word list shows a category's words in alphabetical order, the empty
// slots last.
constexpr bool Before(const WordSlot& a, const WordSlot& b) {
    // An empty slot goes before nothing, not even another empty one. This test has to come first:
    // with the two swapped, two empty slots would each claim to go before the other. In the Books
    // of the Bible each of the four empty slots would then count 21 words and the three other
    // empties, and all four would land on row 24.
    if (a.c[0] == 0) return false;
    // From here on a is a real word, so it goes before any empty b. Without this line the
    // comparison below would see the empty slot's zero byte as smaller than any letter and put the
    // empty slots at the top of the list.
    if (b.c[0] == 0) return true;
    // The loop does not stop at a NUL. When one word is the start of another, the shorter one
    // meets its zero padding first and sorts first: JUDO and JUDO KATA agree for four bytes, then
    // 0 stands against a space (32). The bound keeps a word of 20 characters, which has no NUL,
    // from being read past its end.
    for (int i = 0; i < kSlotBytes; ++i) {
        // The first differing byte decides: LASAGNA and LASAGNE part at index 6, where 'A' is less
        // than 'E'. Plain char may be signed, and a code above 127 would then be negative and sort
        // ahead of the padding, so both sides are compared as unsigned. A space (32) and a hyphen
        // (45) come before the letters, which start at 65.
        if (a.c[i] != b.c[i]) return (unsigned char)a.c[i] < (unsigned char)b.c[i];
    }
    // All the bytes are the same, so neither word goes before the other. Returning true here would
    // make two equal words each claim the earlier place; MakeDisplayOrder settles such a tie by
    // word number instead.
    return false;
}

using OrderTable = std::array<std::array<uint16_t, kWordsPerGrid>, kCategories>;

// Nothing is sorted or moved: a word's row is simply the number of slots in its category that go
// before it. GENESIS is word 0 of its category, and ACTS, DANIEL, ESTHER, EXODUS and EZRA go
// before it, so its row is 5. The result is indexed by word number and holds rows, not the other
// way round. Each word is compared with its whole row, 50 x 25 x 25 = 31,250 passes, which the
// compiler must work through; compilers limit such work, so much larger tables could reach that
// limit.
constexpr OrderTable MakeDisplayOrder() {
    OrderTable order{};
    for (int k = 0; k < kCategories; ++k)
        for (int w = 0; w < kWordsPerGrid; ++w) {
            // The count starts afresh for each word. A word that nothing goes before keeps 0 and
            // heads the list, as ACTS does although it is the last word of its row in kSlots.
            int row = 0;
            // Slot v counts as ahead of w if it sorts earlier, or if the two are equal and v has
            // the lower number. Of two equal slots exactly one therefore counts the other, so no
            // two slots share a row and each category's rows are a full set from 0 to
            // kWordsPerGrid - 1. In Birds the empty slots 17 to 24 each count the 17 words and the
            // empties before them, which gives them rows 17, 18 and so on up to 24.
            for (int v = 0; v < kWordsPerGrid; ++v)
                if (v != w && (Before(kSlots[k][v], kSlots[k][w]) || (!Before(kSlots[k][w], kSlots[k][v]) && v < w)))
                    ++row;
            // The row is at most kWordsPerGrid - 1, so narrowing it to 16 bits loses nothing. The
            // size_t casts are there because std::array takes unsigned indexes while the loops
            // count in int.
            order[size_t(k)][size_t(w)] = uint16_t(row);
        }
    return order;
}

// As a constexpr variable the table is finished when the program is built. DisplayRow can thus be
// called even while other global objects are being constructed, with no start-up order to mind. It
// also means that an index out of range inside MakeDisplayOrder would be a compile error rather
// than a bad read at run time.
constexpr OrderTable kOrder = MakeDisplayOrder();

}  // namespace

// The reference points into the constant table and stays valid for the life of the program.
// Neither index is checked, so the category must lie in 0 to kCategories - 1 and the word in 0 to
// kWordsPerGrid - 1. Filler slots are returned like any other; the caller tells them by c[0] being
// 0.
const WordSlot& Slot(int category, int word) { return kSlots[category][word]; }

// Gives the zero-based row for a word number, under the same index limits as Slot. In Pastas,
// category 26, LASAGNE is word 1 and LASAGNA word 6, yet LASAGNA gets row 8 and LASAGNE row 9.
// There is no lookup from a row back to a word, so a list is filled by going through the words and
// putting each at its row. Filler slots have rows as well, after the last word.
uint16_t DisplayRow(int category, int word) { return kOrder[size_t(category)][size_t(word)]; }

}  // namespace ws
