#pragma once

#include <optional>
#include <string>
#include <variant>

// The user name and password the broker asks for. They come from a file only its owner may
// read (first line the user name, second the password) or from the environment
// (ZENTRIX_MQTT_USERNAME, ZENTRIX_MQTT_PASSWORD); the profile names at most the file, and
// nothing prints them.
struct SMqttCredentials {
    static constexpr const char* kUserVariable = "ZENTRIX_MQTT_USERNAME";
    static constexpr const char* kPasswordVariable = "ZENTRIX_MQTT_PASSWORD";

    std::string strUser;
    std::string strPassword;

    // The file's, when it is the owner's alone and holds a user name; otherwise why not.
    static std::variant<SMqttCredentials, std::string> FromFile(const std::string& strPath);
    // The environment's, when it names a user.
    static std::optional<SMqttCredentials> FromEnvironment();
};
