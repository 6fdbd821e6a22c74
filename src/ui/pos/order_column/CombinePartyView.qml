import QtQuick

// Placeholder until its own screen lands: closes with no value.
PlaceholderDialogBody {
    objectName: "CombinePartyView"
    property string tableName
    property string partyId
    property string partyType
    property string orderId
}
