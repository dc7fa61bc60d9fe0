/*
 * Passes the arguments to RunGame and exits with its code.
 */
#include "app/GameApp.h"

int main(int argc, char** argv) {
    return soul::RunGame(argc, argv);
}
