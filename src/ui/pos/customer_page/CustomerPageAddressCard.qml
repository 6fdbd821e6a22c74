import QtQuick
import Kelth.Controls
import Kelth.Pos

// One address: the arrows that move it, the street with the map and remove
// icons, the second line and organisation, then city, state and zip; the
// first card carries the tag "Default".
Rectangle {
    id: card
    objectName: "customerPageAddressCard_" + position
    property CustomerAddressBlock block
    property int position
    property int generation
    readonly property var address: block && position < block.addresses.length ? block.addresses[position] : ({})
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property real gap: 10 * wf
    // The icons stay a finger wide on a small window.
    readonly property real iconWidth: Math.max(56 * wf, 44)
    readonly property real iconHeight: Math.max(64 * wf, 44)
    readonly property real inner: width - arrows.width - 3 * gap
    implicitHeight: lines.implicitHeight + 2 * gap
    radius: 6 * wf
    color: "#FAFAFA"
    border.color: "#DDDDDD"

    Column {
        id: arrows
        x: card.gap
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(48 * card.wf, 44)
        spacing: 8 * card.wf
        Repeater {
            model: [["up", 0xF33E], ["down", 0xF33D]]
            delegate: Item {
                id: arrow
                required property var modelData
                readonly property bool usable: modelData[0] === "up" ? card.position > 0
                                                                     : !!card.block && card.position < card.block.count - 1
                objectName: "customerPageMove_" + modelData[0] + "_" + card.position
                width: arrows.width
                height: Math.max(56 * card.wf, 44)
                KelthIcon {
                    anchors.centerIn: parent
                    codePoint: arrow.modelData[1]
                    color: arrow.usable ? Theme.primary : "#C8C8C8"
                    font.pixelSize: 30 * card.ff
                }
                MouseArea { anchors.fill: parent; onClicked: card.block.onMoveCard(card.position, arrow.modelData[0]) }
            }
        }
    }
    Column {
        id: lines
        x: arrows.x + arrows.width + card.gap
        y: card.gap
        width: card.inner
        spacing: card.gap
        Row {
            width: parent.width
            spacing: card.gap
            CustomerPageFormTextInput {
                objectName: "customerPageStreet_" + card.position
                width: parent.width - (tag.visible ? tag.width + parent.spacing : 0) - 2 * (card.iconWidth + parent.spacing)
                key: "street"
                hint: I18n.tr("pos.customerPage.address")
                value: card.address.street || ""
                resetKey: card.generation
                onEdited: (key, text) => card.block.edit(card.position, key, text)
            }
            Rectangle {
                id: tag
                visible: card.position === 0
                width: tagText.implicitWidth + 24 * card.wf
                height: 44 * card.wf
                anchors.verticalCenter: parent.verticalCenter
                radius: height / 2
                color: Theme.primary
                KelthText {
                    id: tagText
                    anchors.centerIn: parent
                    text: "Default"
                    font.pixelSize: 18 * card.ff
                    color: "white"
                }
            }
            Item {
                objectName: "customerPageOpenMap_" + card.position
                width: card.iconWidth
                height: card.iconHeight
                KelthIcon {
                    anchors.centerIn: parent
                    codePoint: 0xF35D
                    color: Theme.primary
                    font.pixelSize: 30 * card.ff
                }
                MouseArea { anchors.fill: parent; onClicked: card.block.onOpenMap(card.position) }
            }
            Item {
                objectName: "customerPageRemoveAddress_" + card.position
                width: card.iconWidth
                height: card.iconHeight
                KelthIcon {
                    anchors.centerIn: parent
                    codePoint: 0xF2C6
                    color: "#E53935"
                    font.pixelSize: 30 * card.ff
                }
                MouseArea { anchors.fill: parent; onClicked: card.block.onRemoveAddress(card.position) }
            }
        }
        Row {
            width: parent.width
            spacing: 0.05 * parent.width
            CustomerPageFormTextInput {
                objectName: "customerPageAddress2_" + card.position
                width: 0.3 * parent.width
                key: "address2"
                hint: "Apt, Ste, Fl, etc"
                value: card.address.address2 || ""
                resetKey: card.generation
                onEdited: (key, text) => card.block.edit(card.position, key, text)
            }
            CustomerPageFormTextInput {
                objectName: "customerPageOrganization_" + card.position
                width: 0.65 * parent.width
                key: "organization"
                hint: I18n.tr("pos.customerPage.organization")
                value: card.address.organization || ""
                resetKey: card.generation
                onEdited: (key, text) => card.block.edit(card.position, key, text)
            }
        }
        Row {
            width: parent.width
            spacing: card.gap
            Repeater {
                model: [["city", "pos.customerPage.city"], ["state", "pos.customerPage.state"],
                        ["postalCode", "pos.customerPage.zipCode"]]
                delegate: CustomerPageFormTextInput {
                    required property var modelData
                    objectName: "customerPage_" + modelData[0] + "_" + card.position
                    width: (lines.width - 2 * card.gap) / 3
                    key: modelData[0]
                    hint: I18n.tr(modelData[1])
                    value: card.address[modelData[0]] || ""
                    resetKey: card.generation
                    onEdited: (key, text) => card.block.edit(card.position, key, text)
                }
            }
        }
    }
}
