#include "Stores/SavedCity.h"

#include "Stores/RecordFields.h"

namespace Veltrane {

namespace Fields = RecordFields;

void to_json(nlohmann::json& out, const SavedCity& city)
{
    out = nlohmann::json::object();
    out["uuid"] = Fields::uuidText(city.uuid);
    out["cityKey"] = city.cityKey;
    Fields::setOptional(out, "displayNameOverride", city.displayNameOverride);
    out["latitude"] = city.latitude;
    out["longitude"] = city.longitude;
    out["timeZoneID"] = city.timeZoneID;
    out["sortIndex"] = city.sortIndex;
}

void from_json(const nlohmann::json& in, SavedCity& city)
{
    const nlohmann::json& record = Fields::object(in);
    city.uuid = Fields::requiredUuid(record, "uuid");
    city.cityKey = Fields::requiredText(record, "cityKey");
    city.displayNameOverride = Fields::text(record, "displayNameOverride");
    city.latitude = Fields::number(record, "latitude").value_or(0);
    city.longitude = Fields::number(record, "longitude").value_or(0);
    city.timeZoneID = Fields::text(record, "timeZoneID").value_or("UTC");
    city.sortIndex = Fields::integer(record, "sortIndex").value_or(0);
}

} // namespace Veltrane
