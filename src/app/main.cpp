// Tralvo: an editor for translating LNG language files.
#include "ui/window/app_startup.h"

int main(int argc, char** argv) { return RunTralvo(argc, argv); }
