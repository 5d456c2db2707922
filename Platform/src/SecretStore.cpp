#include "Platform/SecretStore.h"

#include <libsecret/secret.h>

#include <memory>
#include <utility>

namespace Platform {

namespace {

const SecretSchema* secretSchema()
{
    static const SecretSchema schema = {
        "org.veltrane.Secret",
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &schema;
}

struct ObjectRelease {
    void operator()(gpointer object) const noexcept { g_object_unref(object); }
};
struct TableRelease {
    void operator()(GHashTable* table) const noexcept { g_hash_table_unref(table); }
};
struct ItemListRelease {
    void operator()(GList* list) const noexcept { g_list_free_full(list, g_object_unref); }
};
struct ValueRelease {
    void operator()(SecretValue* value) const noexcept { secret_value_unref(value); }
};
struct ErrorRelease {
    void operator()(GError* error) const noexcept { g_error_free(error); }
};

using ServiceHandle = std::unique_ptr<SecretService, ObjectRelease>;
using CollectionHandle = std::unique_ptr<SecretCollection, ObjectRelease>;
using AttributesHandle = std::unique_ptr<GHashTable, TableRelease>;
using ItemList = std::unique_ptr<GList, ItemListRelease>;
using ValueHandle = std::unique_ptr<SecretValue, ValueRelease>;
using ErrorHandle = std::unique_ptr<GError, ErrorRelease>;

// The process's connection to the Secret Service; none when there is no session bus to reach it.
ServiceHandle connectService()
{
    GError* error = nullptr;
    // GLib's shared session connection would end the whole process when the bus goes away; the
    // desktop session ending is the app's to handle, not this layer's.
    if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error)) {
        g_dbus_connection_set_exit_on_close(bus, FALSE);
        g_object_unref(bus);
    }
    if (const ErrorHandle noBus(error); noBus)
        return {};
    error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    const ErrorHandle failure(error);
    ServiceHandle handle(service);
    if (failure)
        handle.reset();
    return handle;
}

AttributesHandle attributesOf(const std::string& service, const std::string& account)
{
    return AttributesHandle(secret_attributes_build(secretSchema(), "service", service.c_str(), "account",
                                                    account.c_str(), nullptr));
}

} // namespace

SecretStore::SecretStore(std::string service, std::string account)
    : m_service(std::move(service)), m_account(std::move(account))
{
}

SecretRead SecretStore::read() const
{
    const ServiceHandle service = connectService();
    if (!service)
        return {};
    const AttributesHandle attributes = attributesOf(m_service, m_account);
    GError* error = nullptr;
    const ItemList items(secret_service_search_sync(service.get(), secretSchema(), attributes.get(),
                                                    SECRET_SEARCH_LOAD_SECRETS, nullptr, &error));
    if (const ErrorHandle failure(error); failure)
        return {};
    if (!items)
        return {SecretLookup::absent, {}};
    auto* item = static_cast<SecretItem*>(items->data);
    if (secret_item_get_locked(item))
        return {};
    const ValueHandle value(secret_item_get_secret(item));
    if (!value)
        return {};
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    return {SecretLookup::found, std::string(bytes, length)};
}

bool SecretStore::save(std::string_view secret, std::string_view label) const
{
    const ServiceHandle service = connectService();
    if (!service)
        return false;
    GError* error = nullptr;
    // Storing into a collection that is locked or missing would raise a prompt: refuse instead.
    const CollectionHandle collection(secret_collection_for_alias_sync(service.get(), SECRET_COLLECTION_DEFAULT,
                                                                       SECRET_COLLECTION_NONE, nullptr, &error));
    if (const ErrorHandle failure(error); failure || !collection || secret_collection_get_locked(collection.get()))
        return false;
    const AttributesHandle attributes = attributesOf(m_service, m_account);
    const ValueHandle value(secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain"));
    const std::string labelText(label);
    // The service replaces an item with the same attributes inside one call.
    const gboolean stored = secret_service_store_sync(service.get(), secretSchema(), attributes.get(),
                                                      SECRET_COLLECTION_DEFAULT, labelText.c_str(), value.get(),
                                                      nullptr, &error);
    const ErrorHandle failure(error);
    return stored && !failure;
}

bool SecretStore::remove() const
{
    const ServiceHandle service = connectService();
    if (!service)
        return false;
    const AttributesHandle attributes = attributesOf(m_service, m_account);
    GError* error = nullptr;
    secret_service_clear_sync(service.get(), secretSchema(), attributes.get(), nullptr, &error);
    const ErrorHandle failure(error);
    return !failure;
}

} // namespace Platform
