#include "HostTestTools.h"

#include <fstream>

std::string outputPath(const std::string& name)
{
    return std::string(ZK_TEST_OUTPUT_DIR) + "/" + name;
}

std::string lspPlugin(const char* name)
{
    for (const char* dir : {"/usr/lib/vst/lsp-plugins/", "/usr/lib/lxvst/lsp-plugins/", "/usr/lib/vst/",
                            "/usr/lib/lxvst/"}) {
        const std::string path = std::string(dir) + name;
        if (std::ifstream(path).good()) {
            return path;
        }
    }
    return "";
}
