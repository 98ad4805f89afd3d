#pragma once

// Command ids of the panes that no menu of the main window carries: the pane's right-click
// menu, its keys and printing. The Display menu's ids are in resources/Resource.h.
namespace ViewCommands {

inline constexpr int ID_CLEAR = 32781;
inline constexpr int ID_CLEAR_ALL = 32823;
inline constexpr int ID_LOAD_FILE = 32822;
inline constexpr int ID_FOLLOW_FILE = 32837;

// Channel and display mode in one command, reached by keys only.
inline constexpr int ID_CHANNEL_1_REAL_TIME = 32811;
inline constexpr int ID_CHANNEL_1_STATISTICS = 32812;
inline constexpr int ID_CHANNEL_1_HISTOGRAM = 32813;
inline constexpr int ID_CHANNEL_1_HISTOGRAM_3D = 32814;
inline constexpr int ID_CHANNEL_1_GRAPHIC = 32815;
inline constexpr int ID_CHANNEL_2_REAL_TIME = 32817;
inline constexpr int ID_CHANNEL_2_STATISTICS = 32818;
inline constexpr int ID_CHANNEL_2_HISTOGRAM = 32819;
inline constexpr int ID_CHANNEL_2_HISTOGRAM_3D = 32820;
inline constexpr int ID_CHANNEL_2_GRAPHIC = 32821;

inline constexpr int ID_FILE_PRINT_DIRECT = 57608;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;

}  // namespace ViewCommands
