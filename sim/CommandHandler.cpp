/*
 * Runs each parsed command. Version and Reset are answered for the whole unit. Every other command
 * picks one of the two inputs by its channel. Status and Connector build a reply through
 * CRecordReply and pass it through WithFault; the rest change the input through Apply. The handler
 * keeps a reference to the caller's input array, so that array must outlive it.
 */
#include "sim/CommandHandler.h"

#include "sim/RecordReply.h"

namespace kelvra {

CCommandHandler::CCommandHandler(std::array<CUnitInput, 2>& inputs, std::string version)
    : m_inputs(inputs), m_strVersion(std::move(version))
{
}

std::string CCommandHandler::Handle(const CCommand& command, const CSimFaults& faults, double now)
{
    // Version and Reset carry channel 0, so they are settled here, before the channel lookup
    // below.
    switch (command.m_eCode) {
        case ECommand::Version:
            return m_strVersion;
        case ECommand::Reset:
            for (CUnitInput& input : m_inputs) {
                input.Reset();
            }
            return {};
        default:
            break;
    }
    // Channel 1 maps to index 0 and channel 2 to index 1; at() throws std::out_of_range for any
    // other channel, such as 0.
    const size_t index = static_cast<size_t>(command.m_nChannel - 1);
    CUnitInput& input = m_inputs.at(index);
    switch (command.m_eCode) {
        case ECommand::Status:
            // The same index picks this input's entries in the fault arrays, so each channel can
            // be given its own reply fault.
            return WithFault(CRecordReply::Status(input.Settings(), input.Head().IsPresent(),
                                                  faults.m_statusIndex8[index]),
                             faults.m_statusReply[index]);
        case ECommand::Connector:
            return WithFault(CRecordReply::Connector(input.Record(), input.Head().IsThermal()),
                             faults.m_connectorReply[index]);
        default:
            Apply(command, input, now);
            return {};
    }
}

void CCommandHandler::Apply(const CCommand& command, CUnitInput& input, double now)
{
    // Example: "*ET11" gives argument 1.0, so on is true; "*SC105" gives 5.0 and number 5;
    // "*PW101064" gives number 1064.
    const bool on = command.m_dArgument != 0.0;
    const int number = static_cast<int>(command.m_dArgument);
    switch (command.m_eCode) {
        case ECommand::StartStream:
            input.StartStream(now);
            break;
        case ECommand::StopStream:
            input.StopStream();
            break;
        case ECommand::ScaleUp:
            input.StepScale(+1);
            break;
        case ECommand::ScaleDown:
            input.StepScale(-1);
            break;
        case ECommand::EnergyMode:
            input.SetEnergyMode(on, now);
            break;
        case ECommand::Scale:
            input.SelectScale(number);
            break;
        case ECommand::Wavelength:
            input.SelectWavelength(number);
            break;
        case ECommand::ExternalTrigger:
            input.SetExternalTrigger(on);
            break;
        case ECommand::Anticipation:
            input.SetAnticipation(on);
            break;
        case ECommand::Attenuator:
            input.SetAttenuator(on);
            break;
        case ECommand::TriggerLevel:
            input.SetTriggerPercent(command.m_dArgument);
            break;
        default:
            break;  // the unit-wide commands and the replies are handled by Handle
    }
}

std::string CCommandHandler::WithFault(std::string reply, EReplyFault fault)
{
    switch (fault) {
        case EReplyFault::Short:
            // Short keeps the first half, rounded down: a 9-character reply goes out as its first
            // 4 characters.
            return reply.substr(0, reply.size() / 2);
        case EReplyFault::Missing:
            return {};
        default:
            return reply;
    }
}

}  // namespace kelvra
