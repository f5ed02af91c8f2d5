#include "platform/backend/render/KeepLoadedLibraries.h"

#include <dlfcn.h>
#include <link.h>

#include <cstddef>

namespace backend {

void KeepLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0') {
                // Reopening what is loaded only marks it; the handle is kept on purpose.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

}  // namespace backend
