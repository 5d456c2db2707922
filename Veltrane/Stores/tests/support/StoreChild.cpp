/*
 * Plays the child's part: it checks the four arguments, opens an EventStore of its own and saves
 * the events in turn. The result is 2 for a wrong command line, 1 at the first save that fails,
 * and 0 otherwise.
 */
#include "support/StoreChild.h"

#include "Stores/EventStore.h"
#include "Stores/ReferenceTime.h"

#include <QUuid>

#include <string>

namespace StoreChild {

int run(int argc, char** argv)
{
    if (argc != 4 || std::string(argv[0]) != "events")
        return 2;
    const std::string prefix = argv[2];
    const int count = std::stoi(argv[3]);
    Veltrane::EventStore store(false, std::filesystem::path(argv[1]));
    for (int n = 0; n < count; ++n) {
        VeltraneUI::EventItem item;
        item.id = QUuid::createUuid();
        item.title = prefix + " " + std::to_string(n);
        item.timeZoneID = "Asia/Seoul";
        item.start = item.end = {2024, 5, 1};
        if (!store.save(item, Veltrane::ReferenceTime::now()))
            return 1;
    }
    return 0;
}

} // namespace StoreChild
