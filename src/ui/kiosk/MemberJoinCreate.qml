import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// "/member-join": sign up, sign in by phone or skip, before the menu. The
// fields never call up the system keyboard: the number pad or the on-screen
// keyboard takes the bottom banner's place once a field was tapped.
Rectangle {
    id: page
    objectName: "MemberJoinCreate"
    property MemberJoinController controller
    property string orderType
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property bool signUp: controller ? controller.signUpMode : true
    readonly property var inputs: [firstName.input, lastName.input, phoneField.input, emailField.input]
    color: "white"

    component Field: Column {
        id: f
        property int field
        property string value
        property string hint
        property string error
        property alias input: input
        signal edited(string text)
        spacing: 6 * page.u
        Rectangle {
            width: f.width
            height: 90 * page.u
            radius: 12 * page.u
            color: "#F5F5F5"
            border.width: page.controller && page.controller.inputOpen && page.controller.activeField === f.field ? 3 : 1
            border.color: f.error.length > 0 ? "#C62828" : Theme.primary
            TextInput {
                id: input
                objectName: "memberField" + f.field
                anchors.fill: parent
                anchors.leftMargin: 24 * page.u
                anchors.rightMargin: 24 * page.u
                verticalAlignment: TextInput.AlignVCenter
                font.pixelSize: 36 * page.u
                color: Theme.textSelection
                clip: true
                inputMethodHints: Qt.ImhNoPredictiveText
                onTextChanged: if (text !== f.value) f.edited(text)
                Binding on text { value: f.value }
            }
            KelthText {
                anchors.fill: input
                verticalAlignment: Text.AlignVCenter
                visible: input.text.length === 0
                text: I18n.tr(f.hint)
                color: "#9E9E9E"
                font.pixelSize: 32 * page.u
                elide: Text.ElideRight
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    input.forceActiveFocus()
                    if (page.controller) page.controller.inputOnTap(f.field)
                }
            }
        }
        KelthText {
            visible: f.error.length > 0
            width: f.width
            text: I18n.tr(f.error)
            color: "#C62828"
            font.pixelSize: 24 * page.u
            wrapMode: Text.WordWrap
        }
    }

    TopAd {
        id: top
        anchors.top: parent.top
        width: parent.width
    }

    Flickable {
        id: form
        anchors.top: top.bottom
        anchors.bottom: bottomArea.top
        width: parent.width
        contentHeight: column.height + 60 * page.u
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            y: 40 * page.u
            x: 90 * page.u
            width: parent.width - 180 * page.u
            spacing: 24 * page.u

            KelthText {
                objectName: "memberTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: I18n.tr(page.controller ? page.controller.titleKey : "")
                color: Theme.primary
                font.pixelSize: 60 * page.u
                font.weight: Font.Bold
                wrapMode: Text.WordWrap
            }
            KelthText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: I18n.tr(page.controller ? page.controller.subtitleKey : "")
                color: "#616161"
                font.pixelSize: 32 * page.u
                wrapMode: Text.WordWrap
            }
            Row {
                visible: page.signUp
                width: parent.width
                spacing: 24 * page.u
                Field {
                    id: firstName
                    field: MemberJoinController.FirstName
                    width: (parent.width - parent.spacing) / 2
                    value: page.controller ? page.controller.firstName : ""
                    hint: "kiosk.memberJoinCreate.firstNamehintText"
                    error: page.controller ? page.controller.firstNameError : ""
                    onEdited: (t) => { if (page.controller) page.controller.firstName = t }
                }
                Field {
                    id: lastName
                    field: MemberJoinController.LastName
                    width: (parent.width - parent.spacing) / 2
                    value: page.controller ? page.controller.lastName : ""
                    hint: "kiosk.memberJoinCreate.lastNamehintText"
                    error: page.controller ? page.controller.lastNameError : ""
                    onEdited: (t) => { if (page.controller) page.controller.lastName = t }
                }
            }
            Field {
                id: phoneField
                field: MemberJoinController.Phone
                width: parent.width
                value: page.controller ? page.controller.phone : ""
                hint: "kiosk.memberJoinCreate.phoneNumberhintText"
                error: page.controller ? page.controller.phoneError : ""
                onEdited: (t) => {
                    if (!page.controller) return
                    page.controller.typePhone(t)
                    // A refused key changes nothing in the controller: put its text back.
                    phoneField.input.text = page.controller.phone
                }
            }
            Field {
                id: emailField
                visible: page.signUp
                field: MemberJoinController.Email
                width: parent.width
                value: page.controller ? page.controller.email : ""
                hint: "kiosk.memberJoinCreate.emailhintText"
                error: page.controller ? page.controller.emailError : ""
                onEdited: (t) => { if (page.controller) page.controller.email = t }
            }
            Row {
                width: parent.width
                spacing: 24 * page.u
                Button {
                    objectName: "memberToggle"
                    width: (parent.width - parent.spacing) / 2
                    height: 100 * page.u
                    text: I18n.tr(page.controller ? page.controller.toggleKey : "")
                    fontSize: 30 * page.u
                    textColor: Theme.primary
                    backgroundColor: "white"
                    onPressed: if (page.controller) page.controller.alreadyMemberClick()
                }
                Button {
                    objectName: "memberAction"
                    width: (parent.width - parent.spacing) / 2
                    height: 100 * page.u
                    text: I18n.tr(page.controller ? page.controller.actionKey : "")
                    fontSize: 30 * page.u
                    bold: true
                    enabled: page.controller ? !page.controller.guard.busy : false
                    onPressed: if (page.controller) page.controller.actionClick()
                }
            }
            Button {
                objectName: "memberSkip"
                width: parent.width
                height: 100 * page.u
                text: I18n.tr("kiosk.memberJoinCreate.skip")
                fontSize: 30 * page.u
                textColor: Theme.primary
                backgroundColor: "#EEEEEE"
                borderColor: "#EEEEEE"
                enabled: page.controller ? !page.controller.guard.busy : false
                onPressed: if (page.controller) page.controller.skipClick()
            }
            KelthText {
                objectName: "memberBack"
                anchors.horizontalCenter: parent.horizontalCenter
                text: I18n.tr("back")
                color: Theme.primary
                font.pixelSize: 34 * page.u
                font.underline: true
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -20 * page.u
                    onClicked: if (page.controller) page.controller.backClick()
                }
            }
        }
    }

    Item {
        id: bottomArea
        anchors.bottom: parent.bottom
        width: parent.width
        height: pad.visible ? pad.height : keyboard.visible ? keyboard.height : banner.height
        BottomAd {
            id: banner
            anchors.bottom: parent.bottom
            width: parent.width
            visible: !(page.controller && page.controller.inputOpen)
        }
        NumberKeyPad {
            id: pad
            objectName: "memberNumberPad"
            anchors.bottom: parent.bottom
            width: parent.width
            height: implicitHeight
            visible: page.controller ? page.controller.showNumberPad : false
            onKeyPress: (key) => { if (page.controller) page.controller.numberClick(key) }
        }
        Rectangle {
            id: keyboard
            objectName: "memberKeyboard"
            anchors.bottom: parent.bottom
            width: parent.width
            height: page.height / 5
            color: "#ECEFF1"
            visible: page.controller ? page.controller.showKeyboard : false
            VirtualKeyboard {
                anchors.centerIn: parent
                width: parent.width
                height: parent.height * 0.8
                textColor: Theme.textSelection
                fontSize: 30 * DesignScale.fontFactor
                controller.target: page.controller ? page.inputs[page.controller.activeField] : null
            }
        }
    }
}
