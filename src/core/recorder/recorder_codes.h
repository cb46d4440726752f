#pragma once
// The fixed numbers of the recorder and of the car record that describes its inputs: protocol
// record types, recording and carrier modes, register groups, and the kinds of the fuel, speed,
// engine-speed and extra inputs. The decoder, the technological read, the simulator and the tests
// all name them from here.
#include <cstdint>

namespace protokol {

// Byte 1 of a protocol record. Every type not named here is passed over.
enum RecordType : uint8_t {
    rtClock = 0,
    rtSwitchOff = 1,
    rtOldAnalog = 2, // the older format: one analog and one motion record a minute
    rtOldMotion = 4,
    rtOldAnalogB = 6, // the older format knew two type numbers for each record; only the
    rtOldMotionB = 8, // technological read shows these
    rtPart1 = 10,
    rtPart2 = 12,
    rtPart3 = 14,
    rtEngineOff = 16,
    rtCalibrationHeader = 18,
    rtCalibrationChunk = 20, // chunk k of the converter-calibration block is type 20 + 2k
    rtClockB = 40,
};
constexpr int kCalibrationChunks = 8;

constexpr bool IsCalibrationChunk(uint8_t type)
{
    return type >= rtCalibrationChunk && type < rtCalibrationChunk + 2 * kCalibrationChunks && type % 2 == 0;
}
constexpr int CalibrationChunkIndex(uint8_t type)
{
    return (type - rtCalibrationChunk) / 2;
}

// Byte 2 of a part-1 (or older analog) record: the calibration button was pressed; in a
// calibration run the record is a calibration point.
constexpr uint8_t kButtonBit = 0x80;

} // namespace protokol

// What the carrier records after it is initialised (the recorder's mode command).
enum RecordingMode : int { rmOrder = 0, rmCalibration = 1 };

// The carrier mode of the recorder's status. Modes 1 and 3 are faulty states; 3 is cleared by a
// carrier reset.
enum CarrierMode : uint8_t { cmNoStatus = 0, cmFault = 1, cmData = 2, cmNeedsReset = 3, cmEmpty = 4 };

// Groups of the recorder's registers for a register write: A holds registers 7 ... 10, the only
// group the program writes.
enum RegisterGroup : unsigned { rgA = 1, rgB = 2, rgC = 4 };

namespace equipment {

// CarSpeedType and CarTachType (and the car types' defaults).
enum PulseInput : int32_t { piNone = 0, piPulse = 1, piPulseLowThreshold = 2 };

// Bits 0 ... 6 of CarFuelMeasureType: how the tank sensors are measured.
enum FuelMethod : int32_t { fmVoltage = 0, fmCurrent = 1 };
// Bit 7 of CarFuelMeasureType: volume changes are detected only while the car moves.
constexpr int kFuelOnlyInMotion = 0x80;
constexpr int kFuelMethodMask = 0x7F;

inline int FuelMeasureMethod(int carFuelMeasureType)
{
    return carFuelMeasureType & kFuelMethodMask;
}
inline bool FuelOnlyInMotion(int carFuelMeasureType)
{
    return (carFuelMeasureType & kFuelOnlyInMotion) != 0;
}

// AInputBak2Type: the second main input measures a temperature sensor (a one-tank car only).
constexpr int kAInputBak2Temperature = 1;
// AInput6Type: the second additional input measures the engine temperature.
constexpr int kAInput6EngineTemperature = 1;

} // namespace equipment
