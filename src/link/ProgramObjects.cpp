// The program-wide objects, defined in one translation unit so that they are constructed in
// a fixed order: the serial port, channel 1, channel 2, then the scale table.
#include "channel/DetectorChannel.h"
#include "channel/MonitorScales.h"
#include "link/ComAccess.h"

ComAccess theComPort;
CDetectorChannel theChannel1(1);
CDetectorChannel theChannel2(2);
const CMonitorScales theScales;
