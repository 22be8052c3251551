// vorkel-convert: transliterates text files and pipes with the program's engine.

#include "cli/convert.h"

int main(int argc, char **argv) {
    return cli::run(argc, argv);
}
