#include "platform/backend/render/GlDriverPin.h"

#include <dlfcn.h>
#include <link.h>

#include <string_view>

namespace backend {

void KeepGlDriversLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            if (path.ends_with("_dri.so")) {
                // Reopening what is loaded only marks it; the handle is kept on purpose.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

}  // namespace backend
