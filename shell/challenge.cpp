// The two-hero challenge: the board game posts 136 when a hero reaches the
// other one holding Ulvo and Zeth, and every result code after that passes
// through here until the challenge is over.
#include "shell.h"

// Until the challenge's own steps are built, a challenge only lets the
// board continue: no step beyond "no challenge" is taken, and the code
// goes on unchanged.
int ChallengeStep(int nCode) {
    if (g_shell.nChallengeState == 0 || g_shell.nChallengeState >= 5) {
        g_shell.nChallengeState = 0;
        g_shell.nChallengeGame = 0;
        return nCode;
    }
    // Step 1 (set when 136 arrived): the zoom map chooses the game.
    if (g_shell.nChallengeState == 1) {
        g_shell.nChallengeState = 2;
        return nCode;
    }
    g_shell.nChallengeState = 0;
    g_shell.nChallengeGame = 0;
    return nCode;
}
