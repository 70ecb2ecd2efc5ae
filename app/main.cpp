// The program: its one application object and the framework's start.
#include "app/backgammon_app.h"

CBackGammonApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
