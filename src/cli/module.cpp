// The converter's document support as a module of its own: loaded by vorkel-convert only
// for RTF, so plain-text runs never load the GUI library.

#include "cli/convert.h"

extern "C" Q_DECL_EXPORT bool vorkel_convert_document(const cli::Options &options,
                                                      const engine::UserTables &tables,
                                                      QByteArrayView input,
                                                      documents::Format format, cli::Output &output,
                                                      cli::Failure *failure) {
    return cli::convertDocument(options, tables, input, format, output, failure);
}
