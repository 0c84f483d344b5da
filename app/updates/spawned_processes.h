// The Processes service without a window system: programs are spawned
// directly, so a program started just before this one ends (the updater)
// keeps running.
#pragma once

#include "ui/processes.h"

namespace verdalis::updates {

class SpawnedProcesses : public ui::Processes {
public:
    std::vector<std::string> listProcesses() override;
    bool start(const std::string& program, const std::string& parameters) override;
    bool startAndWait(const std::string& program, const std::string& parameters) override;
};

} // namespace verdalis::updates
