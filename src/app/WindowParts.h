#pragma once
// What the main window works through, built before the window: the link, the
// host the session asks for boxes and views, and the workspace over them.
// main() builds them and hands them to the window, which keeps no copy of
// the workspace's parts and reaches them only through it.

#include "app/MainWindowHost.h"
#include "link/qt/QtLink.h"
#include "workspace/Workspace.h"

#include <memory>

namespace tavin {

struct WindowParts {
    WindowParts()
        : link(std::make_unique<QtLink>()), host(std::make_unique<MainWindowHost>()),
          workspace(std::make_unique<Workspace>(
              WorkspacePorts{link->Link(), *link, *host, *host, &link->PortControl()})) {}

    // Declared in the order they are built; the workspace, whose session
    // sits in the link's slots, goes first.
    std::unique_ptr<QtLink> link;
    std::unique_ptr<MainWindowHost> host;
    std::unique_ptr<Workspace> workspace;
};

} // namespace tavin
