// The new-game dialog run from the main menu: the record gets a fresh game
// first, then the player chooses players, length and skills.
#include "dialogs.h"
#include "shell.h"

NewGameSettings CurrentNewGameSettings() {
    NewGameSettings s;
    s.nAnimations = g_shell.nAnimations;
    s.nMapScrolling = g_shell.nMapScrolling;
    s.nSoundEffects = g_shell.nSoundEffects;
    s.nMusic = g_shell.nMusic;
    s.bSlowMachine = g_shell.bSlowMachine;
    s.bLowMemory = g_shell.bLowMemory;
    s.lMemoryTarget = g_shell.lMemoryTarget;
    s.lMemoryThreshold = g_shell.lMemoryThreshold;
    s.nRunLocation = g_shell.bProgramDirReadOnly ? 0 : g_shell.bDataOnOtherDrive ? 2 : 1;
    s.pszProgramDir = g_shell.szProgramDir;
    s.pszDataPath = g_shell.szDataPath;
    s.pszGamePath = g_shell.szGamePath;
    return s;
}

BOOL CMainWindow::NewBoardGame() {
    if (!g_shell.pGameRecord) return FALSE;
    BuildNewGame(g_shell.pGameRecord, CurrentNewGameSettings());
    CNewGameDialog dlg(this, g_shell.pPalette, g_shell.pGameRecord);
    return dlg.DoModal() == 1;
}
