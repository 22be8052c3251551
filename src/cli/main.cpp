// vorkel-convert: transliterates text files and pipes with the program's engine. It loads no
// Qt for text; RTF goes through the document module beside it (cli/rtfjob.h).

#include "cli/run.h"

int main(int argc, char **argv) {
    return cli::run(argc, argv);
}
