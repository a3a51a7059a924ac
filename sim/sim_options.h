#pragma once
// The command line of helmo-sim. It listens on 127.0.0.1 unless told another address; the
// port offset and the print-data port default to the installation settings, so the console
// and the simulator agree without options.

#include "sim_config.h"

#include <QStringList>

#include <string>

struct SimOptions {
    SimConfig config;
    bool help = false;
    std::string helpText;
    std::string error; // not empty: the command line was not understood
};

SimOptions ParseSimOptions(const QStringList& arguments);
