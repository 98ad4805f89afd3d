#pragma once

// Command ids and the texts the user sees, in one place. The ids are those of the program's
// menu 128 and accelerator table; tests find menu actions by them.

namespace Resource {

// Application-wide texts.
inline constexpr const char* kAppTitle = "Zentrix";
inline constexpr const char* kIdleText = "Ready";

// Communication menu.
inline constexpr int ID_COMM_OPEN = 32779;
inline constexpr int ID_COMM_CLOSE = 32780;
inline constexpr int ID_RESET_DEVICE = 32803;
inline constexpr int ID_RECONNECT_AUTOMATICALLY = 32834;
inline constexpr int ID_REMOTE_INTERFACE = 32835;
inline constexpr int ID_MQTT_PUBLISHING = 32836;

// Display menu: the frame's Status command, the split and the view's commands.
inline constexpr int ID_STATUS = 32775;
inline constexpr int ID_WINDOW_SPLIT = 57653;
inline constexpr int ID_ZERO_OFFSET = 32799;
inline constexpr int ID_CHANNEL_1 = 32771;
inline constexpr int ID_CHANNEL_2 = 32772;
inline constexpr int ID_REAL_TIME = 32776;
inline constexpr int ID_STATISTICS = 32773;
inline constexpr int ID_HISTOGRAM = 32778;
inline constexpr int ID_HISTOGRAM_3D = 32787;
inline constexpr int ID_GRAPHIC = 32774;
inline constexpr int ID_RATIO_1_OVER_2 = 32807;
inline constexpr int ID_RATIO_2_OVER_1 = 32808;

// Acquisition menu.
inline constexpr int ID_ACQUISITION_CHANNEL_1 = 32784;
inline constexpr int ID_ACQUISITION_CHANNEL_2 = 32786;
inline constexpr int ID_ACQUISITION_BOTH = 32785;
inline constexpr int ID_SYNCHRONOUS_ACQUISITION = 32832;

// Layout menu and the document's keyboard-only commands.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_LOAD_LAYOUT = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_SAVE_LAYOUT_AS = 57604;
inline constexpr int ID_FILE_PRINT = 57607;
// The recent layouts take this id and the next ones, newest first.
inline constexpr int ID_RECENT_LAYOUT = 57616;
inline constexpr int kRecentLayoutCount = 4;
inline constexpr const char* kRecentLayoutText = "Recent Layout";

// Help menu.
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_ABOUT_DEVICE = 32804;
inline constexpr int ID_CHECK_FOR_UPDATES = 32802;

// Reached by the command-line option only: no menu item or key invokes it.
inline constexpr int ID_REPLAY_CAPTURE = 32833;

// Keyboard-only commands of the accelerator table. The edit commands have no handler and
// stay disabled; F6 and Shift+F6 move between panes.
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;

// Status bar.
inline constexpr const char* kConnectedFormat = "Connected : %02u:%02u:%02u";
inline constexpr const char* kDisconnectedText = "Disconnected";
inline constexpr const char* kTrigger1Text = "TRIG1";
inline constexpr const char* kTrigger2Text = "TRIG2";
inline constexpr const char* kFramingError1Text = "!TRIG1";
inline constexpr const char* kFramingError2Text = "!TRIG2";
inline constexpr const char* kRecordingText = "REC";
inline constexpr const char* kSearchingText = "Unit lost : searching...";
// Joined to the port's title in the window title while the unit is looked for.
inline constexpr const char* kSearchingTitle = "unit lost, searching";

// Messages of the frame's commands.
inline constexpr const char* kNoFileSelectedText = "No file selected";
inline constexpr const char* kBothSameStateText = "Both channel must have the same state.";
inline constexpr const char* kBothConnectedText = "Both channel must be connected";
inline constexpr const char* kCloseWhileConnectedQuestion =
    "You are currently connected.\r\nAre you sure you want to disconnect now?";
inline constexpr const char* kEndWaitingRecordingsQuestion =
    "Recordings are waiting for the unit.\r\nAre you sure you want to end them now?";
inline constexpr const char* kLinkLostText =
    "The connection to the unit was lost.\r\nCheck the cable and the unit, then choose "
    "Open... to connect again.";
inline constexpr const char* kRecordingFailed1Text =
    "Recording on channel 1 stopped: the file could not be written.";
inline constexpr const char* kRecordingFailed2Text =
    "Recording on channel 2 stopped: the file could not be written.";

// About box.
inline constexpr const char* kAboutCaption = "About Zentrix";
inline constexpr const char* kAboutVersionLine = "Zentrix for Kelvra V1.00.18";
inline constexpr const char* kAboutWebLine = "www.kelvra-instruments.example";
inline constexpr const char* kAboutYearLine = "Copyright (C) 2024";

// "Select Com Port".
inline constexpr const char* kPortDialogCaption = "Select Com Port";

// The synchronous-acquisition notice; each "\r" starts a new line.
inline constexpr const char* kSynchronousCaption = "Synchrinised Acquisition";
inline constexpr const char* kSynchronousIntroText =
    "The Synchronous Acquistion must be used \rwhen the timestamp needs to be the same for "
    "\rboth channels. For best results, you need to:";
inline constexpr const char* kSynchronousStepsText =
    "1. Set the same acquisition settings for both\rchannel.\r\r2. Start the File "
    "Acquisition. \r\r3. Start the laser (RepRate of 100Hz, max).";

// The capture replay appends to this file in the user's data directory.
inline constexpr const char* kCaptureLogName = "synchoAcquisiton.txt";

}  // namespace Resource
